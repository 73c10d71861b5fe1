#include "front_end/dialogs/message_box.h"

#include "front_end/dialogs/confirm_page.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/node_updates.h"
#include "setup_core/hii/hii_strings.h"

namespace {

// The dialog that a message box interrupts, if it does.
class InterruptedDialog {
 public:
  InterruptedDialog() {
    if (IsPageShown(gConfirmPage)) confirmation_ = CurrentConfirmation();
    if (gShownPageNode && (gDialogOpen || confirmation_)) root_ = gShownPageNode->item();
    focus_ = FocusedItem();
  }

  void Resume() const {
    if (!root_ || !root_->node()) return ReturnToCurrentPage();
    if (confirmation_) ShowConfirmation(*confirmation_);
    ShowPage(root_->node(), focus_.get());
  }

 private:
  std::optional<Confirmation> confirmation_;
  Ref<PageModelItem> root_;
  Ref<PageModelItem> focus_;
};

}  // namespace

bool ShowMessageBoxStrings(std::u16string_view title, std::u16string_view text, Buttons buttons) {
  const InterruptedDialog interrupted;
  bool accepted = false;
  ShowConfirmation({.title = std::u16string(title),
                    .text = std::u16string(text),
                    .buttons = buttons,
                    .on_ok =
                        [&accepted] {
                          accepted = true;
                          EndModalRun();
                        },
                    .on_cancel = EndModalRun});
  RunModalDialog();
  interrupted.Resume();
  return accepted;
}

bool ShowMessageBoxText(uint16_t title_id, std::u16string_view text, Buttons buttons) {
  return ShowMessageBoxStrings(GetOwnText(title_id), text, buttons);
}

bool ShowMessageBoxIds(uint16_t title_id, uint16_t text_id, Buttons buttons) {
  return ShowMessageBoxText(title_id, GetOwnText(text_id), buttons);
}
