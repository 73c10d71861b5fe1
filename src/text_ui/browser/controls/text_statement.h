#pragma once

#include <optional>
#include <string>

#include "text_ui/browser/controls/form_control.h"

// A prompt and a second text, both grey. It never takes the focus. Each Draw looks both strings up
// again, and a string that has gone keeps showing as it was.
class TEXT_OBJECT : public FORM_CONTROL_OBJECT {
 public:
  using FORM_CONTROL_OBJECT::FORM_CONTROL_OBJECT;

  EFI_STATUS Initialize(const CONTROL_RECORD& record) override;
  // Replaces the texts that are given.
  void SetTexts(std::optional<std::u16string> prompt, std::optional<std::u16string> second);
  EFI_STATUS HandleAction(ACTION_OBJECT& action) override;
  EFI_STATUS SetFocus(bool) override { return EFI_UNSUPPORTED; }
  size_t GetControlHeight(const FRAME_DESCRIPTOR& frame) override;

 private:
  EFI_STATUS DrawContents() override;
  void FetchTexts();
  size_t SecondTextCells() const;

  uint16_t second_text_id_ = 0;
  std::optional<std::u16string> prompt_;
  std::u16string second_;
};
