#include "text_ui/screen/ansi_escape.h"

#include <algorithm>
#include <array>

#include "text_ui/screen/attribute.h"

namespace {

// Indexed by EFI colour: black, blue, green, cyan, red, magenta, brown, light grey.
using AnsiCodes = std::array<uint8_t, 8>;
constexpr AnsiCodes gAnsiForegroundCodes = {30, 34, 32, 36, 31, 35, 33, 37};
constexpr AnsiCodes gAnsiBackgroundCodes = {40, 44, 42, 46, 41, 45, 43, 47};

uint8_t EfiColor(const AnsiCodes& codes, uint8_t code) {
  const auto found = std::find(codes.begin(), codes.end(), code);
  return found == codes.end() ? TextAttribute::kBlack : found - codes.begin();
}

}  // namespace

uint8_t ApplyAnsiEscape(const AnsiColorEscape& escape, uint8_t attribute) {
  using namespace TextAttribute;
  if (escape.background) {
    attribute = (attribute & kForegroundMask) | EfiColor(gAnsiBackgroundCodes, *escape.background)
                                                    << 4;
  }
  if (escape.foreground) {
    attribute = (attribute & kBackgroundMask) | EfiColor(gAnsiForegroundCodes, *escape.foreground);
  }
  if (escape.intensity)
    attribute = *escape.intensity != 0 ? attribute | kBright : attribute & ~kBright;
  return attribute;
}
