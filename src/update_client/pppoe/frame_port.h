#pragma once

#include <functional>

#include "platform/event.h"
#include "support/ethernet.h"
#include "update_client/transport/service_child.h"

// Sends and receives the Ethernet frames of one type through a Managed Network child.
class FramePort {
 public:
  using Handler = std::function<void(const EthernetFrame&)>;

  // Leaves nothing open when it fails.
  EFI_STATUS Open(EFI_HANDLE agent, EFI_HANDLE controller, EtherType type);
  // Destroys both children.
  void Close();
  EFI_STATUS Select(EtherType type);

  // `handler` runs at TPL_CALLBACK for each frame, until the interface reports an error.
  EFI_STATUS StartReceiving(Handler handler);
  void StopReceiving();

  // Does not wait until the frame has left.
  EFI_STATUS Send(const EthernetFrame& frame);

  explicit operator bool() const { return static_cast<bool>(network_); }
  const MacAddress& address() const { return address_; }

 private:
  EFI_STATUS Start(EFI_HANDLE agent, EFI_HANDLE controller, EtherType type);
  static void EFIAPI OnReceived(EFI_EVENT event, void* port);
  EFI_STATUS Listen();

  ServiceChild<EFI_MANAGED_NETWORK_PROTOCOL> network_;
  ServiceChild<EFI_IP4_PROTOCOL> ip_;
  MacAddress address_{};
  Handler handler_;
  ScopedEvent received_;
  EFI_MANAGED_NETWORK_COMPLETION_TOKEN token_{};
};
