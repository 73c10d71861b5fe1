// The limits and choices that go with a control's value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/values/value_type.h"

// How a number is written; the values are the display flags of an IFR numeric.
enum class DisplayBase : uint8_t {
  kSignedDecimal = 0x00,
  kUnsignedDecimal = 0x10,
  kHexadecimal = 0x20,
};

// The lengths, in characters, that a text or password may have.
struct TextLimits {
  uint16_t minimum_length = 0;
  uint16_t maximum_length = 0;
};

struct OptionEntry {
  std::optional<std::u16string> text;
  ValueType value_type = ValueType::kText;
};

// The choices of a list box or combo box.
struct OptionList {
  std::vector<OptionEntry> entries;
  std::optional<std::u16string> title;  // a combo box shows it in place of the chosen option
};

// The range of a number of any width. The control's value kind says how the limits are read:
// only the bits of its width count, and the signed kinds extend the sign.
struct NumberRange {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  DisplayBase base = DisplayBase::kSignedDecimal;
};

// The ids of the entries of a list that can be reordered, in their present order.
struct IdList {
  std::vector<uint16_t> ids;
};

// Read with std::get_if; std::monostate means "no record". The alternative held is the record's
// kind, so a control is told no kind apart from the record, and frees every kind alike.
using ValueRecord = std::variant<std::monostate, TextLimits, OptionList, NumberRange, IdList>;
