#pragma once

#include <cstdint>
#include <functional>

#include "support/key_action.h"

// What a control reports to its owner. A key that a page container does not handle, and a key typed
// into a password box, is reported under the number of its KeyAction; the two ranges overlap on
// purpose, so that an unhandled Enter activates and an unhandled Esc dismisses.
enum class OwnerEvent : uint32_t {
  kPanelFocus = 3,  // Parameter: null as the focus comes in, a uint32_t 3 as it leaves.
  kActivated = 9,   // Parameter: the new value, when the control has one.
  kBackspace = 12,
  kDismissed = 13,
  kTick = 23,  // Parameter: null; a picker sends a uint32_t as its editor opens or closes.
  kButtonFocusIn = 26,
  kButtonFocusOut = 27,
  kButtonPointerEnter = 28,
  kButtonNotice = 29,
  kPageFocused = 30,  // Parameter: the callback user of the focused control.
  kEditing = 31,
  kTextClicked = 32,
};

constexpr OwnerEvent OwnerEventForKey(KeyAction action) { return static_cast<OwnerEvent>(action); }

// `user` is the control's callback user, null for none. The callee may destroy the control.
using OwnerCallback = std::function<void(void* user, OwnerEvent event, void* parameter)>;
