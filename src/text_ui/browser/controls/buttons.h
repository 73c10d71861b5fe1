// The controls that are only a prompt, across the whole row, and do something on Enter.
#pragma once

#include "text_ui/browser/controls/form_control.h"

class BUTTON_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  EFI_STATUS DrawContents() override;
  virtual EFI_STATUS Press() = 0;
};

// An item of the root page. It takes Enter, and does nothing.
class PROMPT_ITEM_OBJECT : public BUTTON_OBJECT {
 public:
  // Both strings are the driver's own.
  PROMPT_ITEM_OBJECT(const COLOR_SCHEME& colors, uint16_t prompt_id, uint16_t help_id);

 private:
  EFI_STATUS Press() override { return EFI_SUCCESS; }
};

// Routes the action's configuration string and calls its driver.
class ACTION_BUTTON_OBJECT : public BUTTON_OBJECT {
 public:
  using BUTTON_OBJECT::BUTTON_OBJECT;

  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;

 private:
  EFI_STATUS Press() override;
};

// Gives the controls of its page their values from one default store.
class RESET_BUTTON_OBJECT : public BUTTON_OBJECT {
 public:
  using BUTTON_OBJECT::BUTTON_OBJECT;

 private:
  EFI_STATUS Press() override;
};
