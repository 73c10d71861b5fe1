/*
 * Checks the conversion between stored values and their text in both directions, and the stepping
 * of numbers between limits. Numbers travel as 64-bit unsigned patterns whatever their type, so
 * the cases sit where sign, width or 64-bit overflow matters.
 */
#include "toolkit/values/value_text.h"

#include <gtest/gtest.h>

#include "platform/uefi/base.h"
#include "toolkit/values/number_limits.h"

namespace {

using enum ValueType;
using enum DisplayBase;

// Unsigned subtraction wraps by definition, so Negative(1) is 18446744073709551615, the 64-bit
// pattern of -1.
constexpr uint64_t Negative(uint64_t magnitude) { return 0 - magnitude; }
constexpr uint64_t kTopBit = uint64_t{1} << 63;

TEST(ValueText, FormatsEachKind) {
  const ValueData moment = MakeValue(EFI_TIME{2024, 3, 7, 9, 5, 30});
  // The type decides how many bytes count and whether there is a sign: FF 12 as kUint8 shows only
  // FF, and FF as kInt8 is -1. An unknown base gives empty text, but an unknown type gives no text
  // at all.
  const struct {
    ValueData value;
    ValueType type;
    DisplayBase base;
    std::optional<std::u16string> text;
  } cases[] = {
      {{0xFF, 0x12}, kUint8, kHexadecimal, u"FF"},
      {{0xFF}, kUint8, kSignedDecimal, u"255"},
      {{0xFF}, kInt8, kSignedDecimal, u"-1"},
      {{0}, kUint32, kUnsignedDecimal, u"0"},
      {MakeValue(-5), kInt32, kUnsignedDecimal, u"-5"},
      {MakeValue(kTopBit), kInt64, kSignedDecimal, u"-9223372036854775808"},
      {MakeValue(kTopBit), kUint64, kUnsignedDecimal, u"9223372036854775808"},
      {{7}, kUint8, DisplayBase{0x30}, u""},
      {{2}, kBoolean, kSignedDecimal, u"1"},
      {moment, kDate, kSignedDecimal, u"03/07/2024"},
      {moment, kTime, kSignedDecimal, u"09:05:30"},
      {moment, kTimeHm, kSignedDecimal, u"09:05"},
      {{'a', 0, 'b', 0, 'c'}, kText, kSignedDecimal, u"ab"},
      {{1}, ValueType{117}, kSignedDecimal, std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(FormatValueText(each.value, each.type, each.base), each.text);
  }
}

TEST(ValueText, ParsesNumbersWithoutWrapping) {
  // Only the 64-bit range is checked here, so 300 passes for kUint8. Decimal text ends at the
  // first character that is no digit, while hexadecimal text with such a character is refused, as
  // is empty hexadecimal text.
  const struct {
    std::u16string_view text;
    ValueType type;
    DisplayBase base;
    std::optional<uint64_t> value;
  } cases[] = {
      {u"fF", kUint8, kHexadecimal, 255},
      {u"1g", kUint8, kHexadecimal, std::nullopt},
      {u"", kUint8, kHexadecimal, std::nullopt},
      {u"10000000000000000", kUint64, kHexadecimal, std::nullopt},
      {u"12abc", kUint8, kUnsignedDecimal, 12},
      {u"", kUint8, kUnsignedDecimal, 0},
      {u"300", kUint8, kUnsignedDecimal, 300},
      {u" -7", kInt8, kSignedDecimal, Negative(7)},
      {u"-7", kUint64, kUnsignedDecimal, std::nullopt},
      {u"18446744073709551615", kUint64, kUnsignedDecimal, Negative(1)},
      {u"18446744073709551616", kUint64, kUnsignedDecimal, std::nullopt},
      {u"9223372036854775808", kInt64, kSignedDecimal, std::nullopt},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(ParseIntegerText(each.text, each.type, each.base), each.value);
  }
  EXPECT_EQ(ParseValueText(u"12", kUint8, kSignedDecimal), MakeValue(uint64_t{12}));
  EXPECT_EQ(ParseValueText(u"x", kPasswordText, kSignedDecimal), MakeTextValue(u"x"));
  EXPECT_EQ(ParseValueText(u"x", kTextEx, kSignedDecimal), std::nullopt);
}

TEST(NumberLimits, StepsStopAtTheLimitsOfAnyWidth) {
  const NumberLimits wide({.minimum = 0, .maximum = Negative(1), .step = 10}, kUint64);
  // Eleven below 2^64 plus 10 is exactly the maximum. One higher, the sum would wrap to 0, so the
  // value stays.
  EXPECT_EQ(wide.StepUp(Negative(11)), Negative(1));
  EXPECT_EQ(wide.StepUp(Negative(10)), Negative(10));
  EXPECT_EQ(wide.StepDown(9), 9u);

  // The minimum 0xF6 is -10 as a signed byte, whereas a 64-bit 0xF6 is 246 and out of range. Steps
  // count from the minimum: -10, -6, -2, 2, so 1 aligns down to -2.
  const NumberLimits signed_byte({.minimum = 0xF6, .maximum = 10, .step = 4}, kInt8);
  EXPECT_TRUE(signed_byte.Contains(Negative(10)));
  EXPECT_FALSE(signed_byte.Contains(0xF6));
  EXPECT_EQ(signed_byte.StepDown(2), Negative(2));
  EXPECT_EQ(signed_byte.AlignToStep(1), Negative(2));

  const NumberLimits coarse({.minimum = 1000, .maximum = 9000, .step = 1000}, kUint16);
  EXPECT_EQ(coarse.AlignToStep(2000), 2000u);
}

}  // namespace
