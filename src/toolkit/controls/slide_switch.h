#pragma once

#include "toolkit/controls/interactive_control.h"

// A two-way switch whose left half is "on". It never moves by itself: it reports kActivated with a
// pointer to the uint32_t state that is asked for, and shows its one-byte data at the next
// SetState. The pointer is reported as kButtonPointerEnter (0) and kButtonNotice (1).
class CSlideSwitch final : public CInteractiveControl {
 public:
  // The values of kSwitchLabels; any other counts as kPwmDc.
  enum class Labels : uint8_t { kNone = 0, kOnOff = 1, kPwmDc = 2 };

  explicit CSlideSwitch(CWidget* parent);

  bool IsOn() const { return on_; }

  void ApplyAttributes(AttributeList attributes) override;
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override { return picture_; }
  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  // Space switches it as Enter does, as it would a check box, and so do the keys that step a value.
  bool OnKey(KeyAction action) override {
    const bool switches =
        action == KeyAction::kSpace || action == KeyAction::kPlus || action == KeyAction::kMinus;
    return ActivateOnEnter(switches ? KeyAction::kEnter : action);
  }
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  struct Pictures {
    bool IsSet() const { return on.IsSet() && off.IsSet(); }

    PictureSource on;
    PictureSource off;
  };

  // Asks the owner for the state; the owner sets it.
  void FireToggle(uint32_t state);
  void ApplyPictureAttribute(const AttributeListEntry& attribute);
  // The texts count only the first time.
  void ShowLabels(std::u16string_view on, std::u16string_view off);
  void PlaceLabels();
  void ShowPicture(Look look);

  CWidget* picture_;
  CTextLabel* left_;
  CTextLabel* right_;
  PerLook<Pictures> pictures_;
  Labels labels_ = Labels::kOnOff;
  bool on_ = false;
};
