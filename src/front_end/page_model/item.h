#pragma once

#include <optional>
#include <string_view>

#include "support/key_action.h"
#include "toolkit/core/base_control.h"
#include "toolkit/core/ref.h"

class ControlItem;
class PageModelNode;

struct ItemValue {
  ValueType type = ValueType::kNone;
  ValueData data;

  static ItemValue Text(std::u16string_view text) {
    return {ValueType::kText, MakeTextValue(text)};
  }
  // The chosen entry of a list box or combo box.
  static ItemValue Index(size_t index) {
    return {ValueType::kOptionText, MakeValue(static_cast<uint16_t>(index))};
  }
};

// What a node shows and what it does with its control's events. The common kinds are in items.h; a
// page derives its own for anything else.
//
// An item outlives the event that it is handling, even if the handler frees the page. Its node is
// null from then on, and it gets no further events.
class PageModelItem : public RefCounted {
 public:
  PageModelNode* node() const { return node_; }

  // Asked for whenever the node is brought up to date: options first, then the value. With
  // nothing, the control keeps what it has. The value is not always a text: a list gives the index
  // of its entry, a number or a date its binary value.
  virtual std::optional<ValueRecord> BuildNodeOptions() { return std::nullopt; }
  virtual std::optional<ItemValue> GetItemText() { return std::nullopt; }
  // By default the state last stored; see SetNodeState.
  virtual ControlState State() { return state_; }
  // By default, whether the node's widget type takes input.
  virtual bool IsFocusable() const;
  // An item that is not bound gets no events, and its control shows no hand cursor.
  virtual bool IsBound() const { return true; }

  // Enter, a click or a choice. `value` is what the control reports: the uint32_t index of a list
  // entry, the uint32_t position of a switch, a committed number (uint64_t) or text, or null.
  virtual void OnActivated(const void* /*value*/) {}
  // Esc inside a container, or a list that was dismissed.
  virtual void OnEscape() {}
  // Every second for the root of the shown page, and by its tick period for any control that has
  // one, but only while its page is the shown one.
  virtual void OnTick() {}
  // For a button, and for a pack panel that holds the focused control.
  virtual void OnFocusChanged(bool /*focused*/) {}
  // For a switch, and for a button that has AttributeId::kNotify.
  virtual void OnHoverChanged(bool /*hovered*/) {}
  // The first keystroke of a change in an edit box.
  virtual void OnEditing() {}
  virtual void OnTextClicked() {}
  // For a date or time picker, once its editor has been laid out.
  virtual void OnEditorOpened() {}
  // For a container, a key that nothing inside it handled; GetEventLoop().CurrentKey() has the
  // details. For a password box, a keystroke, with `parameter` pointing at its char16_t. By
  // default it goes to the hot-key table unless a modal dialog is open. F12 always does.
  virtual void OnKey(KeyAction action, void* parameter);

  // Whether Enter in a password box calls OnActivated with the typed text.
  virtual bool WantsPasswordOnEnter() const { return false; }

  // For the root of a page that has been shown with nothing focused. If this focuses nothing
  // either, the first control gets the focus.
  virtual void RestoreFocus() {}

  // Non-null for the parts of a row that mirrors an engine control.
  virtual ControlItem* AsControlItem() { return nullptr; }

  ControlState stored_state() const { return state_; }
  void StoreState(ControlState state) { state_ = state; }

 private:
  friend class PageModelNode;

  PageModelNode* node_ = nullptr;
  ControlState state_ = ControlState::kNormal;
};

// An item that gets no events: a picture, a plain container, or the base of a read-only value.
class PassiveItem : public PageModelItem {
 public:
  bool IsBound() const override { return false; }
};
