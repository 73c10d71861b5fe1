#pragma once

#include <array>
#include <optional>

#include "toolkit/controls/interactive_control.h"

class CPackLayout;
class CTextButton;

// Shows an EFI_TIME as one line, and on Enter opens an editor of three stepped fields in its place.
//
// It reports kTick with a pointer to an EditorNotice as the editor opens and closes, and before it
// closes kActivated: with the EFI_TIME for Set, without a parameter for Cancel.
class CPicker : public CInteractiveControl {
 public:
  enum class EditorNotice : uint32_t { kOpened = 3001, kClosed = 3002 };

  CTextLabel* GetLabel() const { return label_; }
  bool IsEditorOpen() const { return open_; }
  CTextButton* GetIncrementButton(size_t field) const { return fields_[field].increment; }
  CTextButton* GetDecrementButton(size_t field) const { return fields_[field].decrement; }
  CTextButton* GetSetButton() const { return set_; }
  CTextButton* GetCancelButton() const { return cancel_; }

  void ApplyAttributes(AttributeList attributes) override;
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override;
  void UpdateVisualState() override;
  bool OnKey(KeyAction action) override;
  void OnClick(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  void OnPointerReleasedElsewhere(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 protected:
  static constexpr size_t kFieldCount = 3;
  using FieldValues = std::array<int, kFieldCount>;

  // Stepping wraps around at either end.
  struct FieldRule {
    int first;
    int last;
    const char16_t* format;
  };

  CPicker(CWidget* parent, Argb text_color);

  virtual FieldValues ReadFields(const EFI_TIME& time) const = 0;
  virtual void WriteFields(const FieldValues& values, EFI_TIME& time) const = 0;
  virtual FieldRule RuleOf(size_t field, const FieldValues& values) const = 0;

 private:
  struct Field {
    CTextButton* increment = nullptr;
    CTextLabel* label = nullptr;
    CTextButton* decrement = nullptr;
  };

  CTextButton* CreateButton(std::function<void()> on_activated);
  void ApplyOwnAttribute(const AttributeListEntry& attribute);
  void ApplyButtonPicture(const AttributeListEntry& attribute);
  void SizeFields(Axis axis, int size);
  void DressSetAndCancel();
  std::array<CWidget*, kFieldCount> FieldWidgets() const;

  void OpenEditor();
  void CloseEditor();
  void ShowEditor(bool shown);
  void CommitEditor();
  void OnCancelEvent();
  void SendNotice(EditorNotice notice);
  bool OnEditorKey(KeyAction action);
  void OnFieldKey(size_t field, KeyAction action);
  void FocusField(size_t field);
  void StepField(size_t field, int step);
  void ShowField(size_t field);

  CTextLabel* label_;
  CWidget* popup_;
  CPackLayout* layout_;
  std::array<Field, kFieldCount> fields_;
  CTextButton* set_ = nullptr;
  CTextButton* cancel_ = nullptr;
  FieldValues values_{};
  std::optional<int> applied_height_;
  bool open_ = false;
};
