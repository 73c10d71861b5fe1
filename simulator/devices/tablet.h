#pragma once

#include <deque>

#include "platform/event.h"
#include "platform/uefi/usb.h"
#include "simulator/devices/display.h"

namespace sim {

// As the bits of a report.
enum class Button : uint8_t { kLeft = 1, kRight = 2, kMiddle = 4 };

// A USB tablet like QEMU's, behind USB I/O. Each action queues one report; no time passes.
class Tablet {
 public:
  explicit Tablet(const Display& display);

  // In pixels of the display's current mode.
  void MoveTo(int x, int y);
  void SetButton(Button button, bool down);
  // Positive is away from the user.
  void TurnWheel(int notches);

  bool idle() const { return reports_.empty(); }

 private:
  struct [[gnu::packed]] Report {
    uint8_t buttons;
    uint16_t x;
    uint16_t y;
    int8_t wheel;
  };

  static void EFIAPI Deliver(EFI_EVENT event, void* tablet);

  EFI_STATUS DescribeDevice(EFI_USB_DEVICE_DESCRIPTOR* descriptor);
  EFI_STATUS DescribeInterface(EFI_USB_INTERFACE_DESCRIPTOR* descriptor);
  EFI_STATUS DescribeEndpoint(uint8_t index, EFI_USB_ENDPOINT_DESCRIPTOR* descriptor);
  EFI_STATUS Subscribe(uint8_t endpoint, bool is_new, size_t interval_ms, size_t size,
                       EFI_ASYNC_USB_TRANSFER_CALLBACK callback, void* context);

  Implemented<EFI_USB_IO_PROTOCOL> interface_{this};
  const Display& display_;
  DevicePath path_;
  Report state_{};
  std::deque<Report> reports_;
  ScopedEvent timer_;
  EFI_ASYNC_USB_TRANSFER_CALLBACK callback_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace sim
