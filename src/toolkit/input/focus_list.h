#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/core/weak_widget.h"
#include "toolkit/input/key_listener.h"

// The focusable widgets in the order in which they were declared, and the one that has the focus.
// A key goes to that widget and then to its ancestors. Removed widgets drop out by themselves.
class CFocusList final : public IKeyListener {
 public:
  CWidget* GetFocusedWidget() const { return focused_.get(); }
  // Empties the list without telling the focused widget.
  void Abandon();

  void OnKeyAction(KeyAction action) override;
  void SetFocusable(CWidget* widget, bool enabled) override;
  void MoveRun(FocusRun run) override;
  void InsertRunAfter(CWidget* anchor, FocusRun run) override;
  void RemoveRun(CWidget* anchor, FocusRun run) override;
  void Clear() override;
  void SetFocus(CWidget* widget) override;
  void DropFocus(CWidget* widget) override;
  void FocusFirstEnabled() override;
  void EnsureFocus() override;
  CWidget* Query(FocusQuery query) override;

 private:
  struct FocusEntry {
    WeakWidget widget;
    bool enabled;
  };
  static constexpr int kNoEntry = -1;

  int IndexOf(const CWidget* widget) const;
  bool IsEnabled(const CWidget* widget) const;
  CWidget* FindEnabled(int start, int step) const;
  void DropRemovedWidgets();
  void Unfocus();

  std::vector<FocusEntry> entries_;
  WeakWidget focused_;
};
