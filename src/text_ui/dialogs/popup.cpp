#include "text_ui/dialogs/popup.h"

#include <algorithm>
#include <vector>

#include "text_ui/color_scheme.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

namespace {

// What is left of the screen's width beside a pop-up that asked for more than all of it.
constexpr size_t kSideMargins = 10;
constexpr size_t kTitleBoxRows = 3;
// Room for the ellipsis, the blanks around a title and the frame's corners.
constexpr size_t kCutTitleReserve = 7;

}  // namespace

POPUP_OBJECT::~POPUP_OBJECT() { RestoreScreenBuffer(saved_screen_); }

EFI_STATUS POPUP_OBJECT::SetFocus(bool focus) {
  focused_ = focus;
  return EFI_SUCCESS;
}

void POPUP_OBJECT::UseSchemeColors() {
  const COLOR_SCHEME scheme = GetColorScheme();
  foreground_ = scheme.popup_foreground;
  background_ = scheme.popup_background;
}

void POPUP_OBJECT::SaveScreen() {
  if (!saved_screen_) saved_screen_ = SaveScreenBuffer();
}

EFI_STATUS POPUP_OBJECT::Draw() {
  if (width_ > gScreenColumns) width_ = gScreenColumns - kSideMargins;
  SetPosition((gScreenColumns - width_) / 2, SaturatingSub(gScreenRows, height_) / 2);
  if (boxed_layout_) {
    DrawBoxed();
  } else {
    DrawPlain();
  }
  return EFI_SUCCESS;
}

void POPUP_OBJECT::DrawPlain() const {
  DrawFrame(column_, row_, width_, height_, attribute(), border_, /*shadow=*/true);
  if (title_) DrawPopupTitle(*title_, row_);
  MarkRowsDirty(row_, row_ + height_);
}

void POPUP_OBJECT::DrawBoxed() const {
  const auto footer = footer_ ? SplitLines(*footer_) : std::vector<std::u16string_view>();
  // Each extra box shares one border with the pop-up itself.
  const size_t rows_above = title_ ? std::min(kTitleBoxRows - 1, row_) : 0;
  const size_t rows_below = footer_ ? footer.size() + 1 : 0;
  const size_t top = row_ - rows_above;
  const size_t rows = rows_above + height_ + rows_below;

  FillTextRect(column_, top, width_, rows, attribute());
  if (title_) DrawFrameBorder(column_, top, width_, kTitleBoxRows);
  if (footer_) DrawFrameBorder(column_, row_ + height_ - 1, width_, rows_below + 1);
  DrawFrameBorder(column_, top, width_, rows);

  if (title_) DrawPopupTitle(*title_, row_ - 1);
  for (size_t line = 0; line < footer.size(); ++line) {
    DrawPopupTitle(Ellipsize(footer[line], SaturatingSub(width_, 2)), row_ + height_ + line);
  }
  MarkRowsDirty(top, top + rows);
}

void POPUP_OBJECT::DrawPopupTitle(std::u16string_view text, size_t row) const {
  if (width_ == 0) return;
  if (wrap_title_) {
    const size_t lines = (TextCells(text) + width_ - 1) / width_;
    DrawWrappedString(column_ + 2, row, SaturatingSub(width_, 3), lines, text,
                      TextAttribute::kKeep);
    return;
  }
  const std::u16string shown = Ellipsize(text, width_, SaturatingSub(width_, kCutTitleReserve));
  DrawAlignedString(0, gScreenColumns, row, Justification::kCentre, u' ' + shown + u' ',
                    TextAttribute::kKeep);
}

void RunDialog(BASE_OBJECT& dialog, const std::function<bool()>& finished,
               const std::function<void()>& after_draw) {
  const ScopedActionSource source;
  for (source->ClearAction(); !finished(); source->ClearAction()) {
    dialog.Draw();
    FlushScreenBuffer();
    if (after_draw) after_draw();
    if (EFI_ERROR(source->GetAction())) continue;
    dialog.HandleAction(*source);
    FlushScreenBuffer();
  }
}
