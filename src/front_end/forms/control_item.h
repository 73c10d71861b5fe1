// The items of a row that mirrors an engine control.
#pragma once

#include "front_end/forms/mirrored_control.h"
#include "front_end/page_model/node.h"

// Any part of a row. It is disabled and hidden with its control.
class ControlItem : public PageModelItem {
 public:
  explicit ControlItem(Ref<MirroredControl> control) : control_(std::move(control)) {}

  MirroredControl& mirror() const { return *control_; }
  const CONTROL_RECORD& record() const { return control_->record; }

  virtual bool IsPrompt() const { return false; }

  ControlState State() override;
  bool IsFocusable() const override { return false; }
  ControlItem* AsControlItem() override { return this; }

  // Moves the focus to the row's value, if that can take it.
  void OnTextClicked() override;

  // Has OnRefreshDue called after every `ticks` ticks of the page; never for 0.
  void SetRefreshInterval(uint8_t ticks) { refresh_countdown_ = refresh_reload_ = ticks; }
  // One tick. Returns whether a level was raised.
  bool CountDownToRefresh();

 protected:
  virtual bool OnRefreshDue() { return false; }

 private:
  Ref<MirroredControl> control_;
  uint8_t refresh_countdown_ = 0;
  uint8_t refresh_reload_ = 0;
};

// What the control's conditions make of it; nothing while they only fault its value.
std::optional<ControlState> GetItemConditionState(const CONTROL_RECORD& control);

// The prompt. For a reference, a password or an action it is also the button.
class PromptItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;

  bool IsPrompt() const override { return true; }
  std::optional<ItemValue> GetItemText() override;
  bool IsFocusable() const override;
  void OnActivated(const void*) override;
};

// The row itself: it shows the control's help while it holds the focus, and keeps a control with a
// refresh interval up to date.
class ControlRowItem final : public ControlItem {
 public:
  using ControlItem::ControlItem;

  void OnFocusChanged(bool focused) override;

 protected:
  bool OnRefreshDue() override;

 private:
  bool RunTimedAction();
  bool RereadValue();
};

// Raises the parts of a row whose state, value or, if asked, prompt is no longer what they show.
void RefreshControlRow(PageModelNode& row, bool with_prompts);

// One tick for every refreshed control of a subtree. Returns whether any level was raised.
bool RefreshTimedControls(PageModelNode& node);
