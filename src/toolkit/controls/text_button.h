#pragma once

#include "toolkit/controls/button_base.h"

// The push button. It reports a click or Enter as kActivated and the focus as kButtonFocusIn (with
// a pointer to a uint32_t 1) and kButtonFocusOut (0). With kNotify it also sends
// kButtonPointerEnter (0) and kButtonNotice (1).
class CTextButton final : public CButtonBase {
 public:
  explicit CTextButton(CWidget* parent);

  // Shows a text in place of the value, and fits a button with a self-sizing panel to it.
  void SetTextFitted(std::u16string_view text);
  // With id 0 the GUID names a firmware file. They show at the next UpdateVisualState.
  void SetHoverImage(const EFI_GUID& guid, uint16_t id);
  void SetFocusImage(const EFI_GUID& guid, uint16_t id);

  void SetData(ValueData data) override;
  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override { return ActivateOnEnter(action); }
  void OnFocusIn() override;
  void OnFocusOut() override;

 private:
  void ApplyOwnAttribute(const AttributeListEntry& attribute) override;
  void FinishAttributes() override;
  void ShowTextBelowIcon(std::u16string_view text);
  void GrowToLabel();
  void FireClick();
  void SendNotice();

  bool focus_activates_ = false;
  bool activate_unfocusable_ = false;
  bool notify_ = false;
};
