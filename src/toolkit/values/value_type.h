// What a control's value buffer holds, and how to fill and read one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The layout of a value buffer. The page tables use the numbers.
enum class ValueType : uint32_t {
  kNone = 0,
  kUint8 = 101,
  kUint16 = 102,
  kUint32 = 103,
  kUint64 = 104,
  kText = 105,        // UTF-16, up to a terminator or the end of the buffer
  kOptionText = 106,  // a text for labels; the 16-bit index of the option for lists and combo boxes
  kBoolean = 107,     // one byte
  kDate = 108,        // EFI_TIME
  kTime = 109,        // EFI_TIME
  kInt8 = 110,
  kInt16 = 111,
  kInt32 = 112,
  kInt64 = 113,
  kPasswordText = 114,
  kTextEx = 115,  // a text that is shown but never parsed
  kTimeHm = 116,  // EFI_TIME, shown without the seconds
};

constexpr bool IsSignedType(ValueType type) {
  return type >= ValueType::kInt8 && type <= ValueType::kInt64;
}

constexpr bool IsIntegerType(ValueType type) {
  return IsSignedType(type) || (type >= ValueType::kUint8 && type <= ValueType::kUint64);
}

// A value buffer. An empty one means "no value".
using ValueData = std::vector<uint8_t>;
using ValueView = std::span<const uint8_t>;

// A buffer that holds the bytes of an integer or a record.
template <typename T>
requires std::is_trivially_copyable_v<T> ValueData MakeValue(const T& value) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  return ValueData(bytes, bytes + sizeof(T));
}

// The integer or record at the start of a buffer. Bytes that the buffer lacks read as zero.
template <typename T>
requires std::is_trivially_copyable_v<T> T ReadValue(ValueView data) {
  T value{};
  if (!data.empty()) std::memcpy(&value, data.data(), std::min(sizeof(T), data.size()));
  return value;
}

// A buffer that holds a text and its terminator, so an empty text is still a value.
ValueData MakeTextValue(std::u16string_view text);

// The text in a buffer. One that fills its buffer needs no terminator.
std::u16string ReadTextValue(ValueView data);
