#include "front_end/startup/graphical_post_services.h"

#include "front_end/dialogs/list_popup.h"
#include "front_end/dialogs/message_box.h"
#include "front_end/dialogs/progress_dialog.h"
#include "platform/protocol.h"
#include "support/text.h"

namespace {

Buttons ButtonsOf(uint8_t type) {
  switch (type & kPostBoxButtonMask) {
    case kPostBoxOk:
      return Buttons::kOk;
    case kPostBoxYesNo:
      return Buttons::kYesNo;
    default:
      return Buttons::kOkCancel;
  }
}

EFI_STATUS EFIAPI ShowGraphicalMessageBox(const char16_t* title, const char16_t* text, uint8_t type,
                                          uint8_t* result) {
  const bool accepted = ShowMessageBoxStrings(ViewOf(title), ViewOf(text), ButtonsOf(type));
  if (result) *result = accepted ? kPostBoxFirstButton : kPostBoxSecondButton;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI InitNoProgressBar(size_t, size_t, size_t, size_t, size_t) { return EFI_SUCCESS; }

EFI_STATUS EFIAPI DrawNoProgressBar() { return EFI_SUCCESS; }

}  // namespace

GraphicalPostServices::GraphicalPostServices() : service_(LocateProtocol<POST_SERVICE_PROTOCOL>()) {
  if (!service_) return;
  original_ = *service_;
  service_->ShowPostMessageBox = ShowGraphicalMessageBox;
  service_->InitPostProgressBar = InitNoProgressBar;
  service_->DrawPostProgressBar = DrawNoProgressBar;
  service_->ShowPostMenu = ShowGraphicalMenu;
  service_->ShowPostInfoBox = ShowProgressInfoBox;
}

GraphicalPostServices::~GraphicalPostServices() {
  if (service_) *service_ = original_;
}
