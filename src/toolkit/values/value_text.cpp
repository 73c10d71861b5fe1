#include "toolkit/values/value_text.h"

#include <limits>

#include "platform/uefi/base.h"

namespace {

constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr std::u16string_view kDigits = u"0123456789ABCDEF";

std::u16string Digits(uint64_t value, unsigned radix, size_t minimum_width = 1) {
  std::u16string text;
  for (; value != 0 || text.size() < minimum_width; value /= radix) {
    text.insert(text.begin(), kDigits[value % radix]);
  }
  return text;
}

std::u16string TwoDigits(unsigned value) { return Digits(value, kDecimal, 2); }

std::u16string FormatDateValue(ValueView value) {
  const auto date = ReadValue<EFI_TIME>(value);
  return TwoDigits(date.Month) + u'/' + TwoDigits(date.Day) + u'/' + Digits(date.Year, kDecimal, 4);
}

// Takes the leading digits off `text`. Nothing when their value overflows.
std::optional<uint64_t> TakeDigits(std::u16string_view& text, unsigned radix) {
  uint64_t value = 0;
  for (; !text.empty(); text.remove_prefix(1)) {
    const bool lower_case = text[0] >= u'a' && text[0] <= u'z';
    const size_t digit = kDigits.find(lower_case ? text[0] - u'a' + u'A' : text[0]);
    if (digit >= radix) break;
    if (__builtin_mul_overflow(value, radix, &value) ||
        __builtin_add_overflow(value, digit, &value)) {
      return std::nullopt;
    }
  }
  return value;
}

std::optional<uint64_t> ParseDecimalText(std::u16string_view text, bool is_signed) {
  text.remove_prefix(std::min(text.find_first_not_of(u" \t\n\v\f\r"), text.size()));
  const bool negative = text.starts_with(u'-');
  if (negative || text.starts_with(u'+')) text.remove_prefix(1);

  const auto magnitude = TakeDigits(text, kDecimal);
  constexpr uint64_t kLargestSigned = std::numeric_limits<int64_t>::max();
  uint64_t limit = negative ? 0 : std::numeric_limits<uint64_t>::max();
  if (is_signed) limit = negative ? kLargestSigned + 1 : kLargestSigned;
  if (!magnitude || *magnitude > limit) return std::nullopt;
  return negative ? 0 - *magnitude : *magnitude;
}

bool IsEditableText(ValueType type) {
  return type == ValueType::kText || type == ValueType::kOptionText ||
         type == ValueType::kPasswordText;
}

}  // namespace

std::optional<std::u16string> FormatValueText(ValueView value, ValueType type, DisplayBase base) {
  if (const auto integer = LoadIntegerValue(value, type)) {
    return FormatIntegerValue(*integer, type, base);
  }
  if (IsEditableText(type) || type == ValueType::kTextEx) return ReadTextValue(value);
  switch (type) {
    case ValueType::kBoolean:
      return ReadValue<uint8_t>(value) != 0 ? u"1" : u"0";
    case ValueType::kDate:
      return FormatDateValue(value);
    case ValueType::kTime:
    case ValueType::kTimeHm:
      return FormatTimeValue(value, type);
    default:
      return std::nullopt;
  }
}

std::u16string FormatIntegerValue(uint64_t value, ValueType type, DisplayBase base) {
  switch (base) {
    case DisplayBase::kSignedDecimal:
    case DisplayBase::kUnsignedDecimal:
      return IsSignedType(type) ? Int64ToDecimalText(static_cast<int64_t>(value))
                                : Digits(value, kDecimal);
    case DisplayBase::kHexadecimal:
      return Digits(value, kHexadecimal);
  }
  return {};
}

std::u16string FormatTimeValue(ValueView value, ValueType type) {
  const auto time = ReadValue<EFI_TIME>(value);
  std::u16string text = TwoDigits(time.Hour) + u':' + TwoDigits(time.Minute);
  if (type != ValueType::kTimeHm) text += u':' + TwoDigits(time.Second);
  return text;
}

std::optional<ValueData> ParseValueText(std::u16string_view text, ValueType type,
                                        DisplayBase base) {
  if (IsEditableText(type)) return MakeTextValue(text);
  if (!IsIntegerType(type)) return std::nullopt;
  const auto value = ParseIntegerText(text, type, base);
  if (!value) return std::nullopt;
  return MakeValue(*value);
}

std::optional<uint64_t> ParseIntegerText(std::u16string_view text, ValueType type,
                                         DisplayBase base) {
  switch (base) {
    case DisplayBase::kSignedDecimal:
    case DisplayBase::kUnsignedDecimal:
      return ParseDecimalText(text, IsSignedType(type));
    case DisplayBase::kHexadecimal:
      return ParseHexText(text);
  }
  return std::nullopt;
}

std::optional<uint64_t> ParseHexText(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  const auto value = TakeDigits(text, kHexadecimal);
  return text.empty() ? value : std::nullopt;
}

size_t CountValueDigits(DisplayBase base, uint64_t value, ValueType type) {
  return value == 0 ? 0 : FormatIntegerValue(value, type, base).size();
}

std::optional<uint64_t> LoadIntegerValue(ValueView value, ValueType type) {
  if (!IsIntegerType(type)) return std::nullopt;
  return WidenInteger(ReadValue<uint64_t>(value), type);
}

uint64_t WidenInteger(uint64_t bits, ValueType type) {
  switch (type) {
    case ValueType::kUint8:
      return static_cast<uint8_t>(bits);
    case ValueType::kUint16:
      return static_cast<uint16_t>(bits);
    case ValueType::kUint32:
      return static_cast<uint32_t>(bits);
    case ValueType::kInt8:
      return static_cast<uint64_t>(static_cast<int8_t>(bits));
    case ValueType::kInt16:
      return static_cast<uint64_t>(static_cast<int16_t>(bits));
    case ValueType::kInt32:
      return static_cast<uint64_t>(static_cast<int32_t>(bits));
    default:
      return bits;
  }
}

std::u16string Int64ToDecimalText(int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  return value < 0 ? u'-' + Digits(0 - bits, kDecimal) : Digits(bits, kDecimal);
}
