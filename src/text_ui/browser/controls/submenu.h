#pragma once

#include "text_ui/browser/controls/form_control.h"

// A reference to another page, which may also be one of the setup's special controls.
class SUBMENU_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  EFI_STATUS DrawContents() override;
  void Follow();
};
