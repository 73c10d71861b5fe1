#pragma once

#include <optional>

#include "toolkit/controls/interactive_control.h"

class CListBox;
class CTextButton;
struct ColoredOption;
struct FixedText;

// Shows the chosen option of an OptionList and drops down a list to choose another. Its data is the
// 16-bit index; a choice is reported as kActivated with a pointer to the uint32_t index.
class CComboBox final : public CInteractiveControl {
 public:
  explicit CComboBox(CWidget* parent);
  ~CComboBox() override;

  CTextLabel* GetLabel() const { return label_; }
  CListBox* GetList() const { return list_; }
  bool IsOpen() const { return open_; }
  void OpenList();
  void CloseList();

  void ApplyAttributes(AttributeList attributes) override;
  void SetValueRecord(ValueRecord record) override;
  void SetValueKind(ValueType kind) override;
  void SetData(ValueData data) override;
  void SetState(ControlState state) override;
  CWidget* GetContentWidget() override;
  void UpdateVisualState() override;
  bool OnKey(KeyAction action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerReleasedElsewhere(const PointerEvent& event) override;
  void OnFocusOut() override;
  void OnNotify(WidgetMessage) override {}
  void OnWidthChanged() override { ResizeLabel(*label_, Axis::kHorizontal); }
  void OnHeightChanged() override { ResizeLabel(*label_, Axis::kVertical); }

 private:
  struct Colors {
    PerLook<Argb> text;
    PerLook<Argb> fill;
  };

  void ApplyOwnAttribute(const AttributeListEntry& attribute);
  void PlaceParts();
  void ShowOption(const OptionList& options, std::u16string_view option);
  void ShowText(std::u16string_view text);
  void Recolor(const FixedText& fixed);
  void Recolor(const ColoredOption& colored);
  void RestoreColors();
  void ShowFrameAndButton();
  void SetListShown(bool shown);
  bool FitsBelow() const;
  int ListTopBelow() const;
  void OnButtonEvent(OwnerEvent event);
  void OnListEvent(OwnerEvent event, void* parameter);

  CTextLabel* label_;
  CTextButton* button_;
  CListBox* list_;
  std::optional<Colors> own_colors_;  // Kept while an option's markup has replaced them.
  bool open_ = false;
  bool shows_fixed_text_ = false;
  bool may_drop_up_ = true;
};
