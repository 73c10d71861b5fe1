#include "front_end/startup/post_boot_menu.h"

#include "front_end/dialogs/list_popup.h"
#include "front_end/startup/boot_attempt.h"
#include "post_boot/boot/boot_menu.h"
#include "setup_core/hooks/hooks.h"

void ShowGraphicalBootMenu() {
  BuildOneTimeBootMenu();
  ChooseBootMenuItem(ShowGraphicalMenu);
  BootFromSetup([] {
    RaiseBootMenuSelectionHook();
    return EFI_SUCCESS;
  });
}
