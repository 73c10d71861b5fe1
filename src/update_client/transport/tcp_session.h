#pragma once

#include "update_client/protocols.h"
#include "update_client/transport/completion.h"
#include "update_client/transport/service_child.h"

// A TCP connection to one server. A wait that runs out resets the connection.
class Tcp4pack {
 public:
  Tcp4pack(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask, uint16_t port);

  // `routes` may be null.
  EFI_STATUS Connect(EFI_HANDLE device, const UPDATE_IP_CONFIG* routes, EFI_IPv4_ADDRESS server);

  // Drops the connection and makes a new one to the same server.
  EFI_STATUS Reconnect();

  // Does not wait until the text has left.
  EFI_STATUS Transmit(std::string text);

  // Waits for up to 4096 bytes, which stay valid until the next call. EFI_CONNECTION_FIN at the
  // end of the stream, EFI_TIMEOUT after 45 silent seconds.
  EFI_STATUS Receive(ConstByteSpan& chunk);

  // Both destroy the child and its events, also when the connection does not close cleanly.
  EFI_STATUS Disconnect();
  void Abort();

 private:
  EFI_STATUS Establish();
  EFI_STATUS Open();
  EFI_STATUS CreateEvents();
  void CloseEvents();
  EFI_STATUS Configure();

  template <typename Token>
  EFI_STATUS Finish(Completion<Token>& operation, uint64_t time_limit);

  EFI_HANDLE agent_;
  EFI_HANDLE device_ = nullptr;
  EFI_TCP4_ACCESS_POINT endpoints_;
  std::vector<UPDATE_ROUTE> routes_;

  std::string outgoing_;
  EFI_TCP4_TRANSMIT_DATA transmit_data_{};
  Bytes incoming_;
  EFI_TCP4_RECEIVE_DATA receive_data_{};

  Completion<> connection_;
  Completion<EFI_TCP4_IO_TOKEN> transmission_;
  Completion<EFI_TCP4_IO_TOKEN> reception_;
  Completion<EFI_TCP4_CLOSE_TOKEN> closing_;
  ServiceChild<EFI_TCP4_PROTOCOL> tcp_;
};
