#include "front_end/dialogs/message_box.h"

#include <memory>

#include "front_end/dialogs/confirm_page.h"
#include "front_end/dialogs/interrupted_page.h"
#include "front_end/page_model/modal.h"
#include "setup_core/hii/hii_strings.h"

bool ShowMessageBoxStrings(std::u16string_view title, std::u16string_view text, Buttons buttons) {
  const InterruptedPage interrupted = InterruptedPage::IfDialog();
  // The handlers share the answer, so that a copy of them can outlive this call.
  const auto accepted = std::make_shared<bool>(false);
  ShowConfirmation({.title = std::u16string(title),
                    .text = std::u16string(text),
                    .buttons = buttons,
                    .on_ok =
                        [accepted] {
                          *accepted = true;
                          EndModalRun();
                        },
                    .on_cancel = EndModalRun});
  RunModalDialog();
  // Once answered, its buttons would end a dialog that is not theirs.
  ClearConfirmationActions();
  interrupted.Resume();
  return *accepted;
}

bool ShowMessageBoxText(uint16_t title_id, std::u16string_view text, Buttons buttons) {
  return ShowMessageBoxStrings(GetOwnText(title_id), text, buttons);
}

bool ShowMessageBoxIds(uint16_t title_id, uint16_t text_id, Buttons buttons) {
  return ShowMessageBoxText(title_id, GetOwnText(text_id), buttons);
}
