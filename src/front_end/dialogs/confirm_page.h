// The page on which every question and notice appears. Those asked here are not modal: the call
// returns at once, and a button later runs its action.
#pragma once

#include <functional>
#include <string>

#include "front_end/dialogs/message_box.h"
#include "front_end/page_model/show_page.h"

struct Confirmation {
  std::u16string title;
  std::u16string text;
  Buttons buttons = Buttons::kOkCancel;
  // Each must show the next page, or leave the setup. Esc does as CloseDialog.
  std::function<void()> on_ok = ReturnToCurrentPage;
  std::function<void()> on_cancel = ReturnToCurrentPage;
};

// Built when it is first needed, and freed when the setup ends.
extern NodePtr gConfirmPage;

// Fills the page and shows it with the first button focused.
void ShowConfirmation(Confirmation confirmation);

// With Ok and Cancel, and two of the driver's own strings.
void ShowConfirmation(uint16_t title_id, uint16_t text_id,
                      std::function<void()> on_ok = ReturnToCurrentPage,
                      std::function<void()> on_cancel = ReturnToCurrentPage);

// What the page was last filled with.
const Confirmation& CurrentConfirmation();

// Leaves both buttons returning to the current page.
void ClearConfirmationActions();

// Its layout is that of the screen it was built for: the next setup may have another.
void FreeConfirmPage();

// The handlers of its buttons.
void OnConfirmOk();
void OnConfirmCancel();
