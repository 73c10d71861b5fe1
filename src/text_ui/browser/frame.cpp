#include "text_ui/browser/frame.h"

#include <algorithm>

#include "setup_core/controls/conditions.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "text_ui/browser/scroll_bar.h"
#include "text_ui/input/hot_keys.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/screen_buffer.h"

void FRAME_OBJECT::AddControl(std::unique_ptr<CONTROL_OBJECT> control) {
  const bool full_width = descriptor_.type == FrameType::kTabBar;
  control->SetDimensions(descriptor_.width - (full_width ? 0 : gControlIndent + 2), 1);
  control->SetPosition(descriptor_.left + gControlIndent, descriptor_.top + controls_.size());
  control->set_frame_type(descriptor_.type);
  controls_.push_back(std::move(control));
  last_visible_ = std::min<size_t>(LastIndex(), descriptor_.height - 1);
}

namespace {

// The status line's label names this string of the driver's own until the page gives it the
// version line. The package has no such string, so a label left with it draws nothing.
constexpr uint16_t kStatusLineFirstText = 7;

}  // namespace

void FRAME_OBJECT::AddFrameLabel(Justification justification) {
  auto label = std::make_unique<LABEL_OBJECT>();
  if (descriptor_.type == FrameType::kStatusLine)
    label->SetText(OwnPackage(), kStatusLineFirstText);
  const bool scrolls = descriptor_.type == FrameType::kHelp;
  label->set_frame_type(descriptor_.type);
  label->SetPosition(descriptor_.left, descriptor_.top);
  label->SetDimensions(descriptor_.width - (scrolls ? 1 : 0), descriptor_.height);
  label->SetAttributes(descriptor_.foreground, descriptor_.background);
  label->SetJustify(justification);
  label_ = label.get();
  controls_.push_back(std::move(label));
}

void FRAME_OBJECT::SetText(EFI_HII_HANDLE strings, uint16_t string_id) {
  if (label_) label_->SetText(strings, string_id);
}

CONTROL_OBJECT* FRAME_OBJECT::selected_control() const {
  return selected_ && *selected_ < controls_.size() ? controls_[*selected_].get() : nullptr;
}

bool FRAME_OBJECT::TakesRoom(size_t index) const {
  return IsDrawn(EvaluateControlConditions(controls_[index]->record()));
}

size_t FRAME_OBJECT::RowsOf(size_t index) const {
  return TakesRoom(index) ? controls_[index]->height() : 0;
}

size_t FRAME_OBJECT::RowsBefore(size_t index) const {
  size_t rows = 0;
  for (size_t earlier = 0; earlier < index; ++earlier) rows += RowsOf(earlier);
  return rows;
}

// The nearest control that is not hidden, from `from` on in that direction.
std::optional<size_t> FRAME_OBJECT::NextShown(size_t from, bool up) const {
  // Going up, the index wraps below 0, which ends the walk too.
  for (size_t index = from; index < controls_.size(); up ? --index : ++index) {
    if (TakesRoom(index)) return index;
  }
  return std::nullopt;
}

bool FRAME_OBJECT::SelectFrameControl(size_t index) {
  if (index >= controls_.size() || EFI_ERROR(controls_[index]->SetFocus(true))) return false;
  if (selected_ != index) DropSelection();
  selected_ = index;
  return true;
}

void FRAME_OBJECT::DropSelection() {
  if (CONTROL_OBJECT* selected = selected_control()) selected->SetFocus(false);
  selected_.reset();
}

bool FRAME_OBJECT::SelectAmong(size_t from, size_t to) {
  for (size_t index = from; !SelectFrameControl(index); from < to ? ++index : --index) {
    if (index == to) return false;
  }
  return true;
}

void FRAME_OBJECT::SelectFirstControl() {
  if (controls_.empty()) return;
  ShowFrom(0);
  if (!SelectAmong(0, last_visible_)) DropSelection();
}

void FRAME_OBJECT::SelectQuestion(uint16_t question_id) {
  for (size_t index = 0; index < controls_.size(); ++index) {
    if (controls_[index]->record().question_id == question_id && SelectFrameControl(index)) return;
  }
}

void FRAME_OBJECT::TakeViewFrom(const FRAME_OBJECT& old) {
  if (old.first_visible_ < controls_.size()) first_visible_ = old.first_visible_;
  if (old.selected_) SelectFrameControl(*old.selected_);
}

void FRAME_OBJECT::ShowFrom(size_t first) {
  first_visible_ = last_visible_ = first;
  for (size_t rows = RowsOf(first); last_visible_ < LastIndex(); ++last_visible_) {
    rows += RowsOf(last_visible_ + 1);
    if (rows > UsableRows()) break;
  }
}

void FRAME_OBJECT::ShowUpTo(size_t last) {
  first_visible_ = last_visible_ = last;
  for (size_t rows = RowsOf(last); first_visible_ > 0; --first_visible_) {
    rows += RowsOf(first_visible_ - 1);
    if (rows > UsableRows()) break;
  }
}

EFI_STATUS FRAME_OBJECT::Draw() {
  if (!descriptor_.enabled || controls_.empty()) return EFI_UNSUPPORTED;
  if (IsEditing()) {
    selected_control()->Draw();
    return EFI_SUCCESS;
  }

  ClearBackground();
  if (is_main()) {
    // A change of some value may have greyed or hidden the selected control.
    if (selected_ && !SelectFrameControl(*selected_)) DropSelection();
    MeasureFrameControls();
    LayOutControls();
    if (!selected_) SelectAmong(first_visible_, last_visible_);
  }
  for (size_t index = first_visible_; index <= last_visible_; ++index) controls_[index]->Draw();
  if (is_main()) DrawScrollBar();

  MarkRowsDirty(descriptor_.top, descriptor_.top + descriptor_.height);
  return EFI_SUCCESS;
}

void FRAME_OBJECT::ClearBackground() const {
  // The root page's items never change, so nothing is ever left to clear.
  if (page_id_ == kRootPage) return;
  // A label without a text draws nothing, not even over the last row of the text before it.
  const size_t rows = label_ ? descriptor_.height : UsableRows();
  for (size_t row = 0; row < rows; ++row) {
    DrawRepeated(descriptor_.left, descriptor_.top + row, u' ', descriptor_.width,
                 descriptor_.foreground | descriptor_.background);
  }
}

void FRAME_OBJECT::MeasureFrameControls() {
  for (size_t index = 0; index < controls_.size(); ++index) {
    if (!TakesRoom(index)) continue;
    CONTROL_OBJECT& control = *controls_[index];
    control.SetDimensions(control.width(),
                          std::min(control.GetControlHeight(descriptor_), UsableRows()));
  }
}

void FRAME_OBJECT::LayOutControls() {
  const bool all_fit = RowsBefore(controls_.size()) <= UsableRows();
  ShowFrom(all_fit ? 0 : first_visible_);
  if (selected_ && *selected_ < first_visible_) ShowFrom(*selected_);
  if (selected_ && *selected_ > last_visible_) ShowUpTo(*selected_);

  size_t row = descriptor_.top;
  for (size_t index = first_visible_; index <= last_visible_; ++index) {
    controls_[index]->SetPosition(controls_[index]->column(), row);
    row += RowsOf(index);
  }
}

void FRAME_OBJECT::DrawScrollBar() {
  const size_t total = RowsBefore(controls_.size());
  const bool was_shown = scroll_bar_shown_;
  scroll_bar_shown_ = controls_.size() > 1 && total > UsableRows();
  if (page_id_ == kRootPage) return;

  if (scroll_bar_shown_) {
    DrawFrameScrollBar(descriptor_, {.total_rows = total,
                                     .rows_before_first = RowsBefore(first_visible_),
                                     .rows_before_last = RowsBefore(last_visible_),
                                     .at_start = first_visible_ == 0,
                                     .at_end = !NextShown(last_visible_ + 1, /*up=*/false)});
  } else if (was_shown) {
    EraseFrameScrollBar(descriptor_);
  }
}

EFI_STATUS FRAME_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (controls_.empty()) return EFI_UNSUPPORTED;
  if (action.key()) return HandleKey(action);
  if (!action.is_timer()) return EFI_UNSUPPORTED;

  EFI_STATUS status = EFI_UNSUPPORTED;
  for (const auto& control : controls_) {
    if (!EFI_ERROR(control->HandleAction(action))) status = EFI_SUCCESS;
  }
  return status;
}

EFI_STATUS FRAME_OBJECT::HandleKey(ACTION_OBJECT& action) {
  CONTROL_OBJECT* selected = selected_control();
  if (selected && !EFI_ERROR(selected->HandleAction(action))) return EFI_SUCCESS;
  // A control that has shown a dialog has used the key up.
  if (!is_main() || !action.key()) return EFI_UNSUPPORTED;

  // No command leads away from a value that the form refuses.
  const KeyAction command = action.KeyCommand();
  if ((command != KeyAction::kNone || IsHotKey(*action.key())) &&
      ShowInconsistencyError(Pages()[page_id_])) {
    action.ClearAction();
    return EFI_UNSUPPORTED;
  }

  switch (command) {
    case KeyAction::kUp:
    case KeyAction::kDown:
      return MoveFrameSelection(command == KeyAction::kUp);
    case KeyAction::kPageUp:
    case KeyAction::kHome:
      while (ScrollFramePageUp() && command == KeyAction::kHome) {
      }
      return EFI_SUCCESS;
    case KeyAction::kPageDown:
    case KeyAction::kEnd:
      while (ScrollFramePageDown() && command == KeyAction::kEnd) {
      }
      return EFI_SUCCESS;
    default:
      return EFI_UNSUPPORTED;
  }
}

EFI_STATUS FRAME_OBJECT::MoveFrameSelection(bool up) {
  const size_t edge = up ? first_visible_ : last_visible_;
  const size_t start = std::clamp(selected_.value_or(edge), first_visible_, last_visible_);
  if (start != edge && SelectAmong(up ? start - 1 : start + 1, edge)) return EFI_SUCCESS;

  if (const auto next = NextShown(up ? edge - 1 : edge + 1, up)) {
    up ? ShowFrom(*next) : ShowUpTo(*next);
    SelectFrameControl(*next);
  } else if (const auto last_shown = NextShown(LastIndex(), /*up=*/true)) {
    // Past either end the view wraps round to the other.
    up ? ShowUpTo(*last_shown) : ShowFrom(0);
    up ? SelectAmong(LastIndex(), 0) : SelectAmong(0, LastIndex());
  } else {
    first_visible_ = last_visible_ = 0;
    return EFI_UNSUPPORTED;
  }

  if (selected_ && !IsVisible(*selected_)) DropSelection();
  return EFI_SUCCESS;
}

bool FRAME_OBJECT::ScrollFramePageUp() {
  const bool scrolls = first_visible_ > 0;
  if (scrolls) {
    ShowUpTo(first_visible_ - 1);
    if (first_visible_ == 0) ShowFrom(0);
  }
  if (!SelectAmong(first_visible_, last_visible_)) DropSelection();
  return scrolls;
}

bool FRAME_OBJECT::ScrollFramePageDown() {
  const bool scrolls = last_visible_ < LastIndex();
  if (scrolls) {
    ShowFrom(last_visible_ + 1);
    if (last_visible_ == LastIndex()) ShowUpTo(LastIndex());
  }
  if (!SelectAmong(last_visible_, first_visible_)) DropSelection();
  return scrolls;
}
