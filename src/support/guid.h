#pragma once

#include <cstddef>
#include <cstdint>

// Byte-aligned, because GUIDs lie at any offset in form packages, device paths and variables.
struct [[gnu::packed]] EFI_GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  constexpr bool operator==(const EFI_GUID& other) const {
    if (Data1 != other.Data1 || Data2 != other.Data2 || Data3 != other.Data3) return false;
    for (size_t i = 0; i < sizeof(Data4); ++i) {
      if (Data4[i] != other.Data4[i]) return false;
    }
    return true;
  }
};
static_assert(sizeof(EFI_GUID) == 16);

namespace guid_literal {

// Never defined: reaching it stops the compilation.
void MalformedGuid();

constexpr uint32_t Hex(const char* text, size_t digits) {
  uint32_t value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char lower = static_cast<char>(text[i] | 0x20);
    const bool is_digit = text[i] >= '0' && text[i] <= '9';
    if (!is_digit && (lower < 'a' || lower > 'f')) MalformedGuid();
    value = value * 16 + (is_digit ? text[i] - '0' : lower - 'a' + 10);
  }
  return value;
}

}  // namespace guid_literal

// "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid
constexpr EFI_GUID operator""_guid(const char* text, size_t length) {
  using guid_literal::Hex;
  if (length != 36) guid_literal::MalformedGuid();
  EFI_GUID guid{Hex(text, 8),
                static_cast<uint16_t>(Hex(text + 9, 4)),
                static_cast<uint16_t>(Hex(text + 14, 4)),
                {}};
  for (size_t i = 0; i < sizeof(guid.Data4); ++i) {
    guid.Data4[i] = static_cast<uint8_t>(Hex(text + (i < 2 ? 19 : 20) + 2 * i, 2));
  }
  return guid;
}
