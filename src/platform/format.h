// The firmware's formatter:
//
//   %s %a  a text (customarily UTF-16 and ASCII)      %d %u  a decimal number
//   %c     a character                                %x %X  a hexadecimal number
//   %r     the name of a status                       %g     a GUID
//
// with the flags "-" and "0", a width, and a precision that cuts a text. Arguments carry their
// types, so "l" is accepted and not needed, and a format from another driver's strings cannot read
// an argument that is not there: such a conversion prints nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/uefi/base.h"

class FormatArgument {
 public:
  struct Number {
    uint64_t bits;  // Sign-extended.
    uint8_t size;
    bool is_signed;
  };
  using Value = std::variant<Number, std::u16string_view, std::string_view, EFI_GUID>;

  template <typename T>
  requires std::is_integral_v<T> || std::is_enum_v<T> FormatArgument(T number)
      : value_(Number{static_cast<uint64_t>(number), sizeof(T), std::is_signed_v<T>}) {}
  FormatArgument(const char16_t* text) : value_(std::u16string_view(text ? text : u"")) {}
  FormatArgument(const char* text) : value_(std::string_view(text ? text : "")) {}
  FormatArgument(std::u16string_view text) : value_(text) {}
  FormatArgument(std::string_view text) : value_(text) {}
  FormatArgument(const std::u16string& text) : value_(std::u16string_view(text)) {}
  FormatArgument(const std::string& text) : value_(std::string_view(text)) {}
  FormatArgument(const EFI_GUID& guid) : value_(guid) {}

  const Value& value() const { return value_; }

 private:
  Value value_;
};

std::u16string FormatList(std::u16string_view format,
                          std::initializer_list<FormatArgument> arguments);
std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments);

// The result is of the format's kind.
template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}

template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}
