#pragma once

#include "update_client/protocols.h"
#include "update_client/transport/completion.h"
#include "update_client/transport/service_child.h"

// A UDP association with one server. Each exchange waits for at most 10 seconds.
class Udp4pack {
 public:
  Udp4pack(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask,
           EFI_IPv4_ADDRESS server, uint16_t port);

  // `routes` may be null.
  EFI_STATUS Connect(EFI_HANDLE device, const UPDATE_IP_CONFIG* routes);

  EFI_STATUS Transmit(ConstByteSpan message);
  EFI_STATUS Receive(Bytes& message);

  // Destroys the child and its events; Connect makes them anew.
  void Close();

 private:
  using Operation = Completion<EFI_UDP4_COMPLETION_TOKEN>;

  EFI_STATUS CreateEvents();
  EFI_STATUS Finish(Operation& operation, bool& ended);

  EFI_HANDLE agent_;
  EFI_UDP4_CONFIG_DATA config_;
  Operation transmission_;
  Operation reception_;
  ServiceChild<EFI_UDP4_PROTOCOL> udp_;
};
