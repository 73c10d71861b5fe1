#pragma once

#include <vector>

#include "toolkit/core/base_control.h"

class CScrollView;
class CValueLabel;

// A scrolling list of the options of an OptionList; its data is the 16-bit index of the selected
// one. It keeps the focus itself and moves a highlight over its rows. A choice is reported as
// kActivated with a pointer to the uint32_t index, and Esc as kDismissed.
class CListBox final : public CBaseControl {
 public:
  static constexpr int kMostVisibleRows = 10;

  explicit CListBox(CWidget* parent);

  int GetItemCount() const { return item_count_; }
  CValueLabel* GetItem(int index) const { return rows_[index]; }
  int GetSelectedIndex() const { return selected_; }
  int GetHighlightIndex() const { return highlight_; }
  // Whether the widget is the list or a part of it.
  bool Holds(const CWidget* widget) const;

  // Takes one of the kList... and kItem... colours, and ignores any other attribute.
  void ApplyColorAttribute(const AttributeListEntry& attribute);
  // Puts the highlight on the selected option and has it in view at once.
  void HighlightSelection();
  // Chooses the option `step` places from `from`, wrapping around the ends.
  void ChooseNeighbour(int from, int step);

  void ApplyAttributes(AttributeList attributes) override;
  // Anything but an OptionList leaves the rows as they are.
  void SetValueRecord(ValueRecord record) override;
  void SetData(ValueData data) override;
  CWidget* GetContentWidget() override { return items_; }
  bool OnKey(KeyAction action) override;
  void OnClick(const PointerEvent&) override {}
  void OnPointerReleasedElsewhere(const PointerEvent& event) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  int VisibleRows() const { return std::min(item_count_, kMostVisibleRows); }
  bool IsItem(int index) const { return index >= 0 && index < item_count_; }

  void SetOptions(const OptionList& options);
  void AddRow();
  void FillRow(CValueLabel& row, const OptionEntry& option);
  void DressRow(CValueLabel& row) const;
  void FitHeight();

  void OnItemClick(int index);
  void Choose(int index);
  void Dismiss();
  void ShowHighlight(bool shown);
  void MoveHighlight(int index, bool shown = true);
  void GoTo(int index, ScrollEdge edge);
  void Page(int direction, ScrollEdge edge);
  bool SticksOut(int index, ScrollEdge edge) const;
  CWidget* TextOf(int index) const;

  CScrollView* scroll_view_;
  CWidget* items_;
  std::vector<CValueLabel*> rows_;  // Those beyond item_count_ are hidden, and kept for reuse.
  int item_count_ = 0;
  int selected_ = 0;
  int highlight_ = 0;
  PerLook<Argb> item_text_;
  PerLook<Argb> item_background_;
  bool report_release_ = false;
  bool has_markup_entry_ = false;
  bool padded_ = false;
};
