#pragma once

#include <optional>

#include "support/key_action.h"
#include "toolkit/core/widget_message.h"

// The message that a control posts for a navigation key, and the key behind such a message.
std::optional<WidgetMessage> NavigationMessageFor(KeyAction action);
KeyAction NavigationKeyFor(WidgetMessage message);  // KeyAction::kNone for any other message.
