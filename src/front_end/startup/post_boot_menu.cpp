#include "front_end/startup/post_boot_menu.h"

#include "front_end/dialogs/list_popup.h"
#include "front_end/startup/boot_attempt.h"
#include "post_boot/boot/boot_menu.h"
#include "setup_core/hooks/hooks.h"

namespace {

// The boot menu's items in the graphical list pop-up, with "Enter Setup" after them.
EFI_STATUS RunBootDevicePopup() { return ChooseBootMenuItem(ShowGraphicalMenu); }

}  // namespace

EFI_STATUS ShowGraphicalBootMenu() {
  BuildOneTimeBootMenu();
  RunBootDevicePopup();
  const bool shown_again = BootFromSetup([] {
    RaiseBootMenuSelectionHook();
    return EFI_SUCCESS;
  });
  return shown_again ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}
