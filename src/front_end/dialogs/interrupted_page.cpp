#include "front_end/dialogs/interrupted_page.h"

#include "front_end/page_model/modal.h"

InterruptedPage InterruptedPage::InFront() {
  InterruptedPage page;
  if (IsPageShown(gConfirmPage)) page.confirmation_ = CurrentConfirmation();
  if (gShownPageNode) page.root_ = gShownPageNode->item();
  page.focus_ = FocusedItem();
  return page;
}

InterruptedPage InterruptedPage::IfDialog() {
  return gDialogOpen || IsPageShown(gConfirmPage) ? InFront() : InterruptedPage();
}

void InterruptedPage::Resume() const {
  if (!root_ || !root_->node()) return ReturnToCurrentPage();
  if (confirmation_) ShowConfirmation(*confirmation_);
  ShowPage(root_->node(), focus_.get());
}
