#pragma once

#include <cstdint>

// What a control tells the containers around it (CWidget::PostMessage), or a page its controls
// (CWidget::BroadcastMessage).
enum class WidgetMessage : uint32_t {
  kRestoreItemOrder = 3,  // A pop-up closed: whatever was raised for it goes back to its place.
  kPanelLocal = 0x9001,   // Stops at the nearest pack panel.

  kNavLeft = 0x9006,
  kNavRight = 0x9007,
  kNavUp = 0x9008,
  kNavDown = 0x9009,
  kRevealFocus = 0x900C,  // Lists scroll the widget that last took the focus into view.
  kNavTab = 0x900D,
  kCollapse = 0x900E,
  kExpand = 0x900F,
  kNavPageUp = 0x9010,
  kNavPageDown = 0x9011,
  kNavHome = 0x9012,
  kNavEnd = 0x9013,

  kFocusIn = 0x10001,
  kFocusOut = 0x10002,
  kPointerEnter = 0x10003,
  kPointerLeave = 0x10004,
  kPopupClosed = 0x10009,
};
