#include "board/pointer/usb_pointer.h"

#include <optional>
#include <vector>

#include "platform/protocol.h"
#include "platform/uefi/usb.h"
#include "support/byte_reader.h"

namespace board {
namespace {

constexpr uint16_t kQemuVendor = 0x0627;
constexpr uint8_t kHidProtocolNone = 0;
constexpr uint8_t kHidProtocolMouse = 2;
constexpr uint8_t kClassRequestToInterface = 0x21;
constexpr uint8_t kSetProtocol = 0x0B;
constexpr uint16_t kBootProtocol = 0;
constexpr uint32_t kRequestTimeoutMs = 100;
constexpr size_t kPollIntervalMs = 8;

struct Attachment {
  EFI_HANDLE handle;
  uint8_t endpoint;
};

std::vector<Attachment> attachments;
PointerReportHandler report_handler = nullptr;

template <bool kAbsolute>
EFI_STATUS EFIAPI OnReport(void* data, size_t size, void*, uint32_t error) {
  if (error != 0 || !data) return EFI_DEVICE_ERROR;
  ByteReader in({static_cast<const uint8_t*>(data), size});
  PointerReport report{.absolute = kAbsolute, .buttons = in.U8()};
  // A mouse moves by signed bytes.
  report.x = kAbsolute ? in.Le16() % kTabletExtent : int{in.Read<int8_t>()};
  report.y = kAbsolute ? in.Le16() % kTabletExtent : int{in.Read<int8_t>()};
  if (!in.at_end()) report.wheel = int{in.Read<int8_t>()};
  if (in.ok()) report_handler(report);
  return EFI_SUCCESS;
}

// A tablet's report has no standard layout, so only the one that we know is taken.
bool IsQemuTablet(EFI_USB_IO_PROTOCOL* usb, const EFI_USB_INTERFACE_DESCRIPTOR& interface) {
  EFI_USB_DEVICE_DESCRIPTOR device{};
  return interface.InterfaceProtocol == kHidProtocolNone &&
         !EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device)) && device.IdVendor == kQemuVendor;
}

bool SelectBootMouse(EFI_USB_IO_PROTOCOL* usb, const EFI_USB_INTERFACE_DESCRIPTOR& interface) {
  if (interface.InterfaceProtocol != kHidProtocolMouse) return false;
  EFI_USB_DEVICE_REQUEST request = {kClassRequestToInterface, kSetProtocol, kBootProtocol,
                                    interface.InterfaceNumber, 0};
  uint32_t result = 0;
  return !EFI_ERROR(
      usb->UsbControlTransfer(usb, &request, EfiUsbNoData, kRequestTimeoutMs, nullptr, 0, &result));
}

std::optional<EFI_USB_ENDPOINT_DESCRIPTOR> FindReportEndpoint(EFI_USB_IO_PROTOCOL* usb,
                                                              uint8_t count) {
  for (uint8_t index = 0; index < count; ++index) {
    EFI_USB_ENDPOINT_DESCRIPTOR endpoint{};
    if (!EFI_ERROR(usb->UsbGetEndpointDescriptor(usb, index, &endpoint)) &&
        (endpoint.EndpointAddress & USB_ENDPOINT_DIR_IN) != 0 &&
        (endpoint.Attributes & USB_ENDPOINT_TYPE_MASK) == USB_ENDPOINT_INTERRUPT) {
      return endpoint;
    }
  }
  return std::nullopt;
}

void Attach(EFI_HANDLE handle) {
  auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(handle);
  EFI_USB_INTERFACE_DESCRIPTOR interface {};
  if (EFI_ERROR(usb->UsbGetInterfaceDescriptor(usb, &interface)) ||
      interface.InterfaceClass != USB_CLASS_HID) {
    return;
  }
  const bool tablet = IsQemuTablet(usb, interface);
  const auto endpoint = FindReportEndpoint(usb, interface.NumEndpoints);
  if (!endpoint || !(tablet || SelectBootMouse(usb, interface))) return;
  if (!EFI_ERROR(usb->UsbAsyncInterruptTransfer(
          usb, endpoint->EndpointAddress, true, kPollIntervalMs, endpoint->MaxPacketSize,
          tablet ? OnReport<true> : OnReport<false>, nullptr))) {
    attachments.push_back({handle, endpoint->EndpointAddress});
  }
}

}  // namespace

bool AttachUsbPointers(PointerReportHandler handler) {
  DetachUsbPointers();
  report_handler = handler;
  for (EFI_HANDLE handle : LocateHandles<EFI_USB_IO_PROTOCOL>()) Attach(handle);
  return !attachments.empty();
}

void DetachUsbPointers() {
  for (const Attachment& attachment : attachments) {
    // The device may have been unplugged.
    if (auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(attachment.handle)) {
      usb->UsbAsyncInterruptTransfer(usb, attachment.endpoint, false, 0, 0, nullptr, nullptr);
    }
  }
  attachments.clear();
}

}  // namespace board
