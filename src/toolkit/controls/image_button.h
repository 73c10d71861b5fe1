#pragma once

#include "toolkit/controls/button_base.h"

// A button with two actions and a badge at its right end. Both are reported as kActivated, with a
// pointer to an Action.
class CImageButton final : public CButtonBase {
 public:
  enum class Action : uint32_t {
    kSecondary = 0,  // A click on the right end, or Delete.
    kMain = 3,       // The middle button elsewhere, or F4.
  };

  explicit CImageButton(CWidget* parent);

  void SetData(ValueData data) override;
  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnMiddleButtonDown(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  bool OnKey(KeyAction action) override;
  void OnFocusOut() override;

 private:
  void ApplyOwnAttribute(const AttributeListEntry& attribute) override;
  void FinishAttributes() override;
  bool IsOnRightEnd(const PointerEvent& event) const;
  void Report(Action action);
  void ShowBadge(bool shown);

  CWidget* badge_;
  uint16_t badge_id_ = 0;
  uint16_t hover_badge_id_ = 0;
  bool over_badge_ = false;
};
