#pragma once

#include <optional>

#include "front_end/dialogs/confirm_page.h"

// Where the user was before a dialog came up unasked, and the way back there.
class InterruptedPage {
 public:
  // Whatever page is in front.
  static InterruptedPage InFront();
  // Only a modal dialog or a question; any other page gives way to the current one.
  static InterruptedPage IfDialog();

  // Shows the page as it was, or the current page when there is none or it has been freed.
  void Resume() const;

 private:
  std::optional<Confirmation> confirmation_;  // Its page is shared with every message box.
  Ref<PageModelItem> root_;
  Ref<PageModelItem> focus_;
};
