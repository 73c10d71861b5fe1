#include "front_end/dialogs/edit_box_dialog.h"

#include "front_end/dialogs/interrupted_page.h"
#include "front_end/hii_text.h"
#include "front_end/page_model/modal.h"
#include "resources/pages/edit_box_dialog.h"
#include "resources/strings/dialogs.h"
#include "setup_core/hii/hii_strings.h"
#include "support/text.h"

namespace {

using namespace edit_box_dialog;

constexpr size_t kLongestText = 255;

class FieldItem final : public PageModelItem {
 public:
  explicit FieldItem(std::span<char16_t> text) : text_(text) {}

  std::optional<ValueRecord> BuildNodeOptions() override {
    return TextLimits{0, static_cast<uint16_t>(std::min(text_.size() - 1, kLongestText))};
  }

  std::optional<ItemValue> GetItemText() override { return ItemValue::Text(u""); }

  void OnActivated(const void* value) override {
    const std::u16string_view typed = ViewOf(static_cast<const char16_t*>(value));
    text_[typed.copy(text_.data(), text_.size() - 1)] = u'\0';
    EndModalRun();
  }

 private:
  std::span<char16_t> text_;
};

NodePtr BuildEditBoxPage(std::span<char16_t> text) {
  NodePtr page = BuildPage(kPage);
  FindNodeById(*page, kField)->SetItem<FieldItem>(text);
  return page;
}

}  // namespace

void ShowEditBox(EFI_HII_HANDLE strings, uint16_t title_id, uint16_t message_id,
                 std::span<char16_t> text) {
  if (text.empty()) return;
  if (strings) {
    SetHiiStringAllLanguages(gEngineHiiHandle, StringId::kEditBoxTitle,
                             GetHiiText(strings, title_id));
    SetHiiStringAllLanguages(gEngineHiiHandle, StringId::kEditBoxMessage,
                             GetHiiText(strings, message_id));
  }

  const InterruptedPage interrupted = InterruptedPage::IfDialog();
  const NodePtr page = BuildEditBoxPage(text);
  ShowPage(page.get());
  RunModalDialog();
  interrupted.Resume();
}

void OnEditBoxOk(PageModelNode& button) {
  FindNodeById(PageOf(button), kField)->control()->OnKey(KeyAction::kEnter);
  EndModalRun();
}
