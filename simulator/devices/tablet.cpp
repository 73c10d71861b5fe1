/*
 * Plays a USB pointing device with absolute coordinates for a driver that uses USB I/O. Actions
 * queue snapshots of the pointer state as reports. None reaches the driver until it subscribes;
 * from then on a periodic timer hands them over in order, one per tick. The descriptors let a
 * driver recognise the device and find its interrupt endpoint.
 */
#include "simulator/devices/tablet.h"

#include <algorithm>

#include "platform/protocol.h"
#include "simulator/devices/pci_path.h"

namespace sim {
namespace {

constexpr uint8_t kPort = 15;
constexpr int64_t kAxisSize = 0x8000;
constexpr uint8_t kPollInterval = 4;

// Aims at the middle of the pixel.
uint16_t ToAxis(int64_t pixel, int64_t screen_size) {
  // On a screen 800 wide, pixel 0 gives 1 * 32768 / 1600 = 20 and pixel 799 gives 32747. The clamp
  // holds pixels off the screen at the ends of the axis.
  return std::clamp<int64_t>((2 * pixel + 1) * kAxisSize / (2 * screen_size), 0, kAxisSize - 1);
}

}  // namespace

Tablet::Tablet(const Display& display) : display_(display), path_(UsbPath(kPort)) {
  interface_.UsbControlTransfer = kSucceeds;
  interface_.UsbAsyncInterruptTransfer = kMethod<&Tablet::Subscribe>;
  interface_.UsbGetDeviceDescriptor = kMethod<&Tablet::DescribeDevice>;
  interface_.UsbGetInterfaceDescriptor = kMethod<&Tablet::DescribeInterface>;
  interface_.UsbGetEndpointDescriptor = kMethod<&Tablet::DescribeEndpoint>;
  interface_.UsbGetStringDescriptor = kUnsupported;
  interface_.UsbGetSupportedLanguages = kUnsupported;
  // The pointer starts in the middle of both axes, but no report says so until the first action.
  state_ = {0, kAxisSize / 2, kAxisSize / 2, 0};
  EFI_HANDLE handle = nullptr;
  InstallProtocol(handle, path_.get());
  InstallProtocol(handle, interface_.get());
}

void Tablet::MoveTo(int x, int y) {
  state_.x = ToAxis(x, display_.width());
  state_.y = ToAxis(y, display_.height());
  reports_.push_back(state_);
}

void Tablet::SetButton(Button button, bool down) {
  const auto bit = static_cast<uint8_t>(button);
  // Other buttons stay as they are: kRight pressed while kLeft is held gives 1 | 2 = 3.
  state_.buttons = down ? state_.buttons | bit : state_.buttons & ~bit;
  reports_.push_back(state_);
}

void Tablet::TurnWheel(int notches) {
  // The turn goes into the queued copy only, never into state_, so later moves do not repeat it.
  // The second report returns the wheel to 0.
  reports_.push_back(state_);
  reports_.back().wheel = static_cast<int8_t>(notches);
  reports_.push_back(state_);
}

void EFIAPI Tablet::Deliver(EFI_EVENT, void* tablet) {
  auto& self = *static_cast<Tablet*>(tablet);
  if (self.idle()) return;
  // Copied and removed before the call, so the callback sees a queue without this report and may
  // change it.
  Report report = self.reports_.front();
  self.reports_.pop_front();
  self.callback_(&report, sizeof(report), self.context_, 0);
}

EFI_STATUS Tablet::DescribeDevice(EFI_USB_DEVICE_DESCRIPTOR* descriptor) {
  *descriptor = {.Length = sizeof(*descriptor),
                 .IdVendor = 0x0627,
                 .IdProduct = 0x0001,
                 .NumConfigurations = 1};
  return EFI_SUCCESS;
}

EFI_STATUS Tablet::DescribeInterface(EFI_USB_INTERFACE_DESCRIPTOR* descriptor) {
  *descriptor = {.Length = sizeof(*descriptor), .NumEndpoints = 1, .InterfaceClass = USB_CLASS_HID};
  return EFI_SUCCESS;
}

// The one endpoint has index 0. A packed report takes 1 + 2 + 2 + 1 = 6 bytes and so fits into one
// packet.
EFI_STATUS Tablet::DescribeEndpoint(uint8_t index, EFI_USB_ENDPOINT_DESCRIPTOR* descriptor) {
  if (index != 0) return EFI_NOT_FOUND;
  *descriptor = {.Length = sizeof(*descriptor),
                 .EndpointAddress = USB_ENDPOINT_DIR_IN | 1,
                 .Attributes = USB_ENDPOINT_INTERRUPT,
                 .MaxPacketSize = 8,
                 .Interval = kPollInterval};
  return EFI_SUCCESS;
}

EFI_STATUS Tablet::Subscribe(uint8_t, bool is_new, size_t, size_t,
                             EFI_ASYNC_USB_TRANSFER_CALLBACK callback, void* context) {
  callback_ = callback;
  context_ = context;
  // The interval that the caller asks for is ignored. Cancelling replaces the timer with an empty
  // event; reports then pile up until the next subscription.
  timer_ = is_new ? ScopedEvent::CreateTimerEvent(TimerPeriodic, kPollInterval * kTimerMillisecond,
                                                  Deliver, this)
                  : ScopedEvent();
  return EFI_SUCCESS;
}

}  // namespace sim
