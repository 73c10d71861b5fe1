// Conversions between value buffers and the texts that controls show.
//
// Integers travel as 64-bit patterns: zero-extended for the unsigned kinds and sign-extended for
// the signed ones.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/values/value_record.h"
#include "toolkit/values/value_type.h"

// The display text of a value, or nothing for an unknown type. Dates read month first.
std::optional<std::u16string> FormatValueText(ValueView value, ValueType type,
                                              DisplayBase base = DisplayBase::kSignedDecimal);

// An integer without leading zeros or prefix; empty for an unknown base.
std::u16string FormatIntegerValue(uint64_t value, ValueType type, DisplayBase base);

// An EFI_TIME as "09:05:30", or as "09:05" for ValueType::kTimeHm.
std::u16string FormatTimeValue(ValueView value, ValueType type);

// The value that a typed text stands for: eight bytes for any integer kind, or a copy of a text.
// Nothing for a bad number and for the kinds that cannot be typed.
std::optional<ValueData> ParseValueText(std::u16string_view text, ValueType type, DisplayBase base);

// A typed number, not yet narrowed to its kind. A decimal may have leading blanks and a sign, ends
// at the first other character and is 0 without digits. Nothing when it does not fit 64 bits with
// the kind's signedness.
std::optional<uint64_t> ParseIntegerText(std::u16string_view text, ValueType type,
                                         DisplayBase base);

// Nothing unless the text is one or more hexadecimal digits whose value fits 64 bits.
std::optional<uint64_t> ParseHexText(std::u16string_view text);

// The characters that FormatIntegerValue needs, except that zero counts none.
size_t CountValueDigits(DisplayBase base, uint64_t value, ValueType type);

// The integer in a buffer, widened to 64 bits; nothing for the other kinds.
std::optional<uint64_t> LoadIntegerValue(ValueView value, ValueType type);

// The low bits of `bits` that an integer kind holds, widened to 64 bits again.
uint64_t WidenInteger(uint64_t bits, ValueType type);

std::u16string Int64ToDecimalText(int64_t value);
