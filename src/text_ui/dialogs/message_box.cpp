#include "text_ui/dialogs/message_box.h"

#include <algorithm>

#include "platform/format.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/hii/string_width.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/glyphs.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr size_t kMaxWidth = kMaxMessageBoxWidth;
constexpr size_t kTextPadding = 4;
constexpr size_t kFooterPadding = 8;
constexpr size_t kFrameRows = 4;   // the borders, and a blank row inside each
constexpr size_t kButtonRows = 2;  // the separator and the buttons
constexpr size_t kMaxPairedButtonCells = 10;
constexpr size_t kFullPercent = 100;

uint8_t AttributeOfStyle(uint8_t style) {
  using namespace TextAttribute;
  constexpr uint8_t kStyles[] = {
      kWhite | kOnBlue, kBlue | kOnLightGrey, kWhite | kOnBlue,      kWhite | kOnGreen,
      kWhite | kOnRed,  kWhite | kOnRed,      kWhite | kOnLightGrey, kWhite | kOnLightGrey,
  };
  return kStyles[style < std::size(kStyles) ? style : 0];
}

// The most blocks, up to `room`, that a full bar can have if each stands for a whole percentage.
size_t BlocksOfFullBar(size_t room) {
  size_t blocks = std::max<size_t>(room, 1);
  while (100 % blocks != 0 && 99 % blocks != 0 && 98 % blocks != 0) --blocks;
  return blocks;
}

// Where the first or second of a pair of buttons begins, counted from the box's left border.
size_t PairedButtonOffset(size_t index, size_t width) {
  return SaturatingSub((index + 1) * (width / 3), 2);
}

}  // namespace

MESSAGE_BOX_OBJECT::~MESSAGE_BOX_OBJECT() {
  if (gPostState != PostState::kInSetup) saved_screen_.reset();
}

void MESSAGE_BOX_OBJECT::Initialize(const ENGINE_MESSAGE& message) {
  foreground_ = AttributeOfStyle(style_) & TextAttribute::kForegroundMask;
  background_ = AttributeOfStyle(style_) & TextAttribute::kBackgroundMask;
  if (message.title_id != 0) {
    title_ = GetHiiString(message.strings(), message.title_id).value_or(u" ");
  }

  const size_t text_width = GetStringMaxLineColumns(message.strings(), message.text_id);
  width_ = std::max(text_width, title_ ? TextCells(*title_) : 0) + kTextPadding;
  if (type_ == kPostBoxNoButtons && footer_ && TextCells(*footer_) > width_) {
    width_ = TextCells(*footer_) + kFooterPadding;
  }
  width_ = std::min(width_, kMaxWidth);

  if (gPostState == PostState::kInSetup) SaveScreen();
  if (gPostState == PostState::kBooting) {
    ClearGraphicsScreen();
    ClearScreen();
  }

  label_.SetText(message.strings(), message.text_id);
  label_.SetAttributes(foreground_, background_);
  label_.SetDimensions(width_ - 2, 0);
  label_.SetJustify(Justification::kCentre);
  text_lines_ = label_.CountLines();
}

uint8_t MESSAGE_BOX_OBJECT::Buttons() const {
  const uint8_t buttons = type_ & kPostBoxButtonMask;
  const bool none_given = buttons == kPostBoxCustomButtons && button_ids_.empty();
  return buttons > kPostBoxProgress || none_given ? kPostBoxOk : buttons;
}

size_t MESSAGE_BOX_OBJECT::ButtonCount() const {
  if (Buttons() == kPostBoxCustomButtons) return button_ids_.size();
  return Buttons() == kPostBoxOk ? 1 : 2;
}

std::u16string MESSAGE_BOX_OBJECT::PairedButtonText(size_t index) const {
  constexpr uint16_t kOkCancel[] = {StringId::kOk, StringId::kCancel};
  constexpr uint16_t kYesNo[] = {StringId::kYes, StringId::kNo};
  const uint16_t id = (Buttons() == kPostBoxYesNo ? kYesNo : kOkCancel)[index];
  return std::u16string(CutToCells(GetOwnText(id), kMaxPairedButtonCells));
}

bool MESSAGE_BOX_OBJECT::ButtonsFit() const {
  const size_t right_border = width_ - 1;
  if (Buttons() == kPostBoxOk) {
    return width_ / 2 + TextCells(GetOwnText(StringId::kOk)) <= right_border;
  }
  if (Buttons() != kPostBoxOkCancel && Buttons() != kPostBoxYesNo) return true;

  const size_t first = PairedButtonOffset(0, width_);
  const size_t second = PairedButtonOffset(1, width_);
  return first > 0 && first + TextCells(PairedButtonText(0)) < second &&
         second + TextCells(PairedButtonText(1)) <= right_border;
}

EFI_STATUS MESSAGE_BOX_OBJECT::Draw() {
  // A short text makes a box that is too narrow for its buttons, in some languages above all.
  while (width_ < kMaxWidth && !ButtonsFit()) ++width_;

  // Lines that the screen has no room for are dropped: the buttons must stay in sight.
  const size_t other_rows = kFrameRows + (Buttons() == kPostBoxNoButtons ? 0 : kButtonRows);
  const size_t lines = std::min(text_lines_, SaturatingSub(gScreenRows - 1, other_rows));
  height_ = lines + other_rows;
  POPUP_OBJECT::Draw();
  DrawButtonRow();

  label_.SetPosition(column_ + 1, row_ + 2);
  label_.SetDimensions(width_ - 2, lines + 1);
  label_.SetMaxLines(lines < text_lines_ ? lines : lines + 1);
  label_.SetJustify(static_cast<Justification>(type_ >> kBoxJustificationShift));
  label_.Draw();

  if (Buttons() == kPostBoxNoButtons || Buttons() == kPostBoxProgress) DrawFooter();
  FlushScreenBuffer();
  return EFI_SUCCESS;
}

void MESSAGE_BOX_OBJECT::DrawButtonRow() const {
  if (Buttons() == kPostBoxNoButtons) return;
  DrawFrameSeparator(column_, ButtonRow() - 1, width_);

  switch (Buttons()) {
    case kPostBoxOkCancel:
    case kPostBoxYesNo:
      return DrawButtonPair();
    case kPostBoxCustomButtons:
      return DrawCustomButtons();
    case kPostBoxProgress:
      return DrawProgressBar();
    default:
      return DrawString(column_ + width_ / 2, ButtonRow(), GetOwnText(StringId::kOk),
                        TextAttribute::kSelected);
  }
}

void MESSAGE_BOX_OBJECT::DrawButton(size_t index, size_t column, std::u16string_view text) const {
  DrawString(column, ButtonRow(), text,
             index == selected_ ? TextAttribute::kSelected : attribute());
}

void MESSAGE_BOX_OBJECT::DrawButtonPair() const {
  for (const size_t index : {kPostBoxFirstButton, kPostBoxSecondButton}) {
    DrawButton(index, column_ + PairedButtonOffset(index, width_), PairedButtonText(index));
  }
}

void MESSAGE_BOX_OBJECT::DrawCustomButtons() const {
  const size_t slot = width_ / button_ids_.size();
  for (size_t index = 0; index < button_ids_.size(); ++index) {
    const auto text = GetHiiString(OwnPackage(), button_ids_[index]);
    if (!text) return;
    const std::u16string_view shown = CutToCells(*text, slot);
    DrawButton(index, column_ + index * slot + (slot - TextCells(shown)) / 2, shown);
  }
}

void MESSAGE_BOX_OBJECT::DrawProgressBar() const {
  const size_t percent = std::min(percent_, kFullPercent);
  const std::u16string figure = Format(u"%d%%", percent);
  DrawString(column_ + width_ / 2 - figure.size() / 2, ButtonRow() - 1, figure, attribute());

  const size_t room = width_ - 2;
  const size_t percent_per_block = kFullPercent / BlocksOfFullBar(room);
  const size_t started = (percent + percent_per_block - 1) / percent_per_block;
  DrawRepeated(column_ + 1, ButtonRow(), Glyph::kFullBlock,
               percent == kFullPercent ? room : std::min(started, room),
               background_ | TextAttribute::kCyan);
}

void MESSAGE_BOX_OBJECT::DrawFooter() const {
  if (!footer_) return;
  DrawAlignedString(0, gScreenColumns, row_ + height_ - 1, Justification::kCentre,
                    u' ' + Ellipsize(*footer_, width_ - 2) + u' ', TextAttribute::kKeep);
}

EFI_STATUS MESSAGE_BOX_OBJECT::HandleAction(ACTION_OBJECT& action) {
  if (action.is_timer() || action.click()) return EFI_UNSUPPORTED;

  switch (action.KeyCommand()) {
    case KeyAction::kLeft:
      if (selected_ > 0) --selected_;
      return Draw();
    case KeyAction::kRight:
      if (selected_ + 1u < ButtonCount()) ++selected_;
      return Draw();
    case KeyAction::kEnter:
      if (Buttons() != kPostBoxNoButtons && callback_) callback_(selected_);
      return EFI_SUCCESS;
    case KeyAction::kEscape:
      selected_ = kPostBoxSecondButton;
      if (callback_) callback_(selected_);
      action.ClearAction();
      return EFI_SUCCESS;
    default:
      return EFI_SUCCESS;
  }
}

namespace {

// The box's input loop, which ends when a button has been chosen.
uint8_t WaitForQueryBoxResult(MESSAGE_BOX_OBJECT& box) {
  uint8_t result = kPostBoxNoChoice;
  box.SetCallback([&](uint8_t button) { result = button; });
  RunDialog(box, [&] { return result != kPostBoxNoChoice; });
  box.SetCallback(nullptr);
  return result;
}

}  // namespace

uint8_t ShowQueryBox(const ENGINE_MESSAGE& message, uint8_t type) {
  MESSAGE_BOX_OBJECT box;
  box.Initialize(message);
  box.SetType(type);
  return WaitForQueryBoxResult(box);
}
