#include "post_boot/services/input_box.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "platform/event.h"
#include "setup_core/hii/hii_strings.h"
#include "support/text.h"
#include "text_ui/dialogs/popup_edit.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/drawing.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr size_t kRowPadding = 12;
constexpr size_t kTitlePadding = 8;
constexpr size_t kLabelIndent = 4;
constexpr size_t kBorders = 2;
constexpr size_t kScreenMargins = 2;

class InputBox : public POPUP_OBJECT {
 public:
  InputBox(EFI_HII_HANDLE strings, uint16_t title_id, std::span<POST_INPUT_FIELD> fields,
           POST_INPUT_VALIDATOR validate)
      : fields_(fields), editors_(fields.size()), validate_(validate) {
    size_t longest_text = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
      labels_.push_back(GetHiiText(strings, fields[i].label_id));
      label_width_ = std::max(label_width_, TextCells(labels_.back()));
      longest_text = std::max<size_t>(longest_text, fields[i].max_length);
      editors_[i].InitializeAsField(fields[i].max_length);
      editors_[i].SetMasked(fields[i].masked);
      editors_[i].SetText(ViewOf(fields[i].text));
    }
    if (title_id != kPostMenuNoTitle) title_ = GetHiiString(strings, title_id);
    width_ = std::max(label_width_ + longest_text + kRowPadding,
                      title_ ? TextCells(*title_) + kTitlePadding : 0);
    height_ = fields.size() + kBorders;
    UseSchemeColors();
  }

  bool FitsScreen() const {
    return width_ + kScreenMargins <= gScreenColumns && height_ + kScreenMargins <= gScreenRows;
  }

  EFI_STATUS Run() {
    SaveScreen();
    RunDialog(*this, [this] { return outcome_.has_value(); });
    if (*outcome_ == EFI_SUCCESS) HandBackTexts();
    return *outcome_;
  }

  EFI_STATUS Draw() override {
    POPUP_OBJECT::Draw();
    for (size_t i = 0; i < fields_.size(); ++i) DrawField(i);
    return EFI_SUCCESS;
  }

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override {
    if (!action.key()) return EFI_UNSUPPORTED;
    const size_t last = fields_.size() - 1;
    switch (action.KeyCommand()) {
      case KeyAction::kUp:
        focus_ = SaturatingSub(focus_, 1);
        break;
      case KeyAction::kEnter:
        if (focus_ == last) outcome_ = EFI_SUCCESS;
        [[fallthrough]];
      case KeyAction::kDown:
      case KeyAction::kTab:
        focus_ = std::min(focus_ + 1, last);
        break;
      case KeyAction::kHome:
        focus_ = 0;
        break;
      case KeyAction::kEnd:
        focus_ = last;
        break;
      case KeyAction::kEscape:
        outcome_ = EFI_ABORTED;
        break;
      case KeyAction::kBackspace:
        return editors_[focus_].HandleAction(action);
      default:
        if (Accepts(action.key()->Key.UnicodeChar)) editors_[focus_].HandleAction(action);
    }
    return EFI_SUCCESS;
  }

 private:
  void DrawField(size_t index) const {
    const size_t row = row_ + 1 + index;
    const size_t label_end = column_ + kLabelIndent + label_width_;
    DrawString(label_end - TextCells(labels_[index]), row, labels_[index], attribute());

    const size_t room = fields_[index].max_length;
    std::u16string text(CutToCells(editors_[index].shown_text(), room));
    text.append(room - TextCells(text), u' ');
    DrawString(label_end + 1, row, u'[' + text + u']',
               index == focus_ ? TextAttribute::kSelected : attribute());
  }

  bool Accepts(char16_t character) const {
    if (character == CHAR_NULL) return false;
    const bool is_letter = IsAsciiUpper(ToAsciiUpper(character));
    switch (fields_[focus_].filter) {
      case PostInputFilter::kDigits:
        return IsAsciiDigit(character);
      case PostInputFilter::kLetters:
        return is_letter;
      case PostInputFilter::kLettersAndDigits:
        return is_letter || IsAsciiDigit(character);
      case PostInputFilter::kAskCaller:
        return !validate_ || validate_(focus_, character, editors_[focus_].text().data());
      default:
        return true;
    }
  }

  void HandBackTexts() const {
    for (size_t i = 0; i < fields_.size(); ++i) {
      const TypedText& text = editors_[i].text();
      if (fields_[i].text) std::copy_n(text.data(), text.size() + 1, fields_[i].text);
    }
  }

  std::span<POST_INPUT_FIELD> fields_;
  std::vector<std::u16string> labels_;
  std::vector<POPUP_EDIT_OBJECT> editors_;
  POST_INPUT_VALIDATOR validate_;
  size_t label_width_ = 0;
  size_t focus_ = 0;
  std::optional<EFI_STATUS> outcome_;
};

}  // namespace

EFI_STATUS RunListSelection(void* strings, uint16_t title_id, POST_INPUT_FIELD* fields,
                            size_t field_count, POST_INPUT_VALIDATOR validate) {
  if (!strings || !fields || field_count == 0) return EFI_UNSUPPORTED;
  const ScopedApplicationTpl lowered;
  InputBox box(strings, title_id, {fields, field_count}, validate);
  return box.FitsScreen() ? box.Run() : EFI_UNSUPPORTED;
}
