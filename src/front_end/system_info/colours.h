// The colour escapes of the information texts.
#pragma once

#include <string>

#include "platform/format.h"

inline constexpr char16_t kLabelColour[] = u"\x1B[;37;m";
inline constexpr char16_t kValueColour[] = u"\x1B[;45;m";
inline constexpr char16_t kOutOfRangeColour[] = u"\x1B[;42;m";

inline constexpr char16_t kNotAvailable[] = u"N/A";

// Label "M.2" with value "N/A" gives the label colour, "M.2: ", the value colour and "N/A"; no
// escape resets the colour at the end.
inline std::u16string LabelledValue(std::u16string_view label, std::u16string_view value) {
  return Format(u"%s%s: %s%s", kLabelColour, label, kValueColour, value);
}
