#pragma once

// The input of the text dialogs and the forms browser.

#include <cstdint>
#include <optional>
#include <variant>

#include "platform/event.h"
#include "platform/protocols/key_code.h"
#include "support/key_action.h"
#include "text_ui/input/click_record.h"

struct TimerTicks {
  uint32_t count;  // tenths of a second since the last timer action
};

// Nothing, a key, the passing of time or a pointer click.
using ACTION_DATA = std::variant<std::monostate, KEY_CODE_DATA, TimerTicks, CLICK_RECORD>;

// Holds one action at a time, until someone clears it. It produces keys and ticks itself; clicks
// come from whoever owns a pointer, through SetAction.
class ACTION_OBJECT {
 public:
  ACTION_OBJECT();
  ACTION_OBJECT(const ACTION_OBJECT&) = delete;
  ACTION_OBJECT& operator=(const ACTION_OBJECT&) = delete;

  // Keeps a pending action, else takes the ticks gone by, else waits briefly for a key.
  // EFI_UNSUPPORTED when nothing came.
  EFI_STATUS GetAction();
  void SetAction(const ACTION_DATA& data) { data_ = data; }
  void ClearAction() { data_ = {}; }

  const ACTION_DATA& data() const { return data_; }
  bool empty() const { return std::holds_alternative<std::monostate>(data_); }
  bool is_timer() const { return std::holds_alternative<TimerTicks>(data_); }
  // Null for an action of another kind.
  const KEY_CODE_DATA* key() const { return std::get_if<KEY_CODE_DATA>(&data_); }
  const CLICK_RECORD* click() const { return std::get_if<CLICK_RECORD>(&data_); }

  // What the board's hooks make of the key or the click; kNone for an action of another kind.
  KeyAction KeyCommand() const;
  KeyAction ClickCommand() const;

 private:
  static void EFIAPI OnTick(EFI_EVENT event, void* context);

  ACTION_DATA data_;
  volatile uint32_t pending_ticks_ = 0;
  ScopedEvent timer_;  // Without it there are no ticks, but keys still work.
};

// The action source of the dialog or browser that is running; null when none is.
extern ACTION_OBJECT* gActionSource;

// Provides gActionSource for its lifetime. One that exists already is shared and outlives it.
class ScopedActionSource {
 public:
  ScopedActionSource();
  ~ScopedActionSource();

  ACTION_OBJECT& operator*() const { return *source_; }
  ACTION_OBJECT* operator->() const { return source_; }

 private:
  std::optional<ACTION_OBJECT> own_;
  ACTION_OBJECT* source_;
};

// True for the click commands that count as pressing what lies under the pointer.
constexpr bool IsPress(KeyAction command) {
  return command == KeyAction::kEnter || command == KeyAction::kPress;
}
