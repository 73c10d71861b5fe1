#include "text_ui/screen/screen_layout.h"

#include "text_ui/screen/attribute.h"
#include "text_ui/screen/screen_buffer.h"

namespace {

using enum FrameType;
using namespace TextAttribute;

// Type, enabled, width, height, top, left, colours.
constexpr FrameLayout gFrameLayoutWide = {{
    {kTitle, true, 100, 1, 0, 0, kWhite, kOnBlue},
    {kTabBar, true, 100, 1, 1, 0, kLightGrey, kOnBlue},
    {kMain, true, 64, 26, 3, 1, kBlue, kOnLightGrey},
    {kHelp, true, 32, 11, 3, 67, kBlue, kOnLightGrey},
    {kNavigationHelp, true, 32, 13, 16, 67, kBlue, kOnLightGrey},
    {kStatusLine, true, 100, 1, 30, 0, kLightGrey, kOnBlue},
}};

constexpr FrameLayout gFrameLayoutNarrow = {{
    {kTitle, true, 80, 1, 0, 0, kWhite, kOnBlue},
    {kTabBar, true, 80, 1, 1, 0, kLightGrey, kOnBlue},
    {kMain, true, 51, 20, 3, 1, kBlue, kOnLightGrey},
    {kHelp, true, 25, 9, 3, 54, kBlue, kOnLightGrey},
    {kNavigationHelp, true, 25, 9, 13, 54, kBlue, kOnLightGrey},
    {kStatusLine, true, 80, 1, 23, 0, kLightGrey, kOnBlue},
}};

constexpr size_t kControlIndent = 2;
constexpr size_t kWideValueColumn = 37;
constexpr size_t kNarrowValueColumn = 24;

}  // namespace

const FrameLayout* gFrameLayout = &gFrameLayoutNarrow;
size_t gControlIndent = kControlIndent;
size_t gValueColumn = kNarrowValueColumn;

void SelectLayoutForColumns(size_t columns) {
  const bool wide = columns == kMaxScreenColumns;
  gFrameLayout = wide ? &gFrameLayoutWide : &gFrameLayoutNarrow;
  gControlIndent = kControlIndent;
  gValueColumn = wide ? kWideValueColumn : kNarrowValueColumn;
}
