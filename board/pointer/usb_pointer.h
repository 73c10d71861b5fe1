// USB tablets and mice, read through USB I/O: the stock firmware has a driver for neither.
#pragma once

#include <cstdint>

namespace board {

inline constexpr int kTabletExtent = 0x8000;

inline constexpr uint8_t kLeftButton = 1 << 0;
inline constexpr uint8_t kRightButton = 1 << 1;
inline constexpr uint8_t kMiddleButton = 1 << 2;

struct PointerReport {
  bool absolute;  // x and y are a position below kTabletExtent, not a movement.
  int x;
  int y;
  int wheel;  // Notches; up is positive.
  uint8_t buttons;
};

// Called from the USB driver's timer, at TPL_NOTIFY at most.
using PointerReportHandler = void (*)(const PointerReport&);

// Starts reading the devices that are connected now. Returns whether there is any.
bool AttachUsbPointers(PointerReportHandler handler);
void DetachUsbPointers();

}  // namespace board
