#pragma once

#include <span>

#include "support/key_action.h"

class CWidget;

enum class FocusQuery {
  kPreviousEnabled,  // Before the focused entry.
  kNextEnabled,      // After the focused entry.
  kFirst,
  kLast,
  kLastEnabled,
  kFirstEnabled,
  kFocused,
};

// Widgets that follow each other in the focus order.
using FocusRun = std::span<CWidget* const>;

// Hears the keys, and keeps an order of the widgets that can hold the focus.
class IKeyListener {
 public:
  virtual void OnKeyAction(KeyAction action) = 0;

  // A widget that has no entry yet gets one at the end.
  virtual void SetFocusable(CWidget*, bool /*enabled*/) {}
  // Puts the widgets' entries in the given order, in the places that they hold between them.
  virtual void MoveRun(FocusRun) {}
  virtual void InsertRunAfter(CWidget* /*anchor*/, FocusRun) {}
  virtual void RemoveRun(CWidget* /*anchor*/, FocusRun) {}
  virtual void Clear() {}

  // Does nothing for a widget without an enabled entry.
  virtual void SetFocus(CWidget*) {}
  virtual void DropFocus(CWidget*) {}
  virtual void FocusFirstEnabled() {}
  // Focuses the first enabled entry unless an enabled one holds the focus.
  virtual void EnsureFocus() {}
  // Null when there is no such entry.
  virtual CWidget* Query(FocusQuery) { return nullptr; }

 protected:
  ~IKeyListener() = default;
};
