#pragma once

#include "update_client/transport/udp_session.h"

// Asks one name server for addresses.
class DNSptr {
 public:
  DNSptr(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask,
         EFI_IPv4_ADDRESS server)
      : session_(agent, station, subnet_mask, server, kPort) {}

  Udp4pack& session() { return session_; }

  // One query and one reply, logged under `operation`. Gives kDnsReplyRejected, the session's
  // errors, or EFI_INVALID_PARAMETER for a name that cannot be asked for.
  EFI_STATUS Resolve(const char* operation, std::string_view host, EFI_IPv4_ADDRESS& address);

 private:
  static constexpr uint16_t kPort = 53;

  Udp4pack session_;
};
