#pragma once

#include "platform/uefi/network.h"
#include "update_client/ppp/negotiation.h"

// The IP Control Protocol (RFC 1332), which assigns the address and the name servers (RFC 1877).
class IPCPPtr final : public PppNegotiation {
 public:
  // A refusal of the address takes `lcp` down too.
  IPCPPtr(PppLink& link, PppNegotiation& lcp, EFI_IPv4_ADDRESS primary_dns,
          EFI_IPv4_ADDRESS secondary_dns);

  EFI_STATUS SendConfigureRequest() override;
  void Receive(const PppPacket& packet);

  EFI_IPv4_ADDRESS local_address() const { return wishes_[0].address; }
  EFI_IPv4_ADDRESS primary_dns() const { return wishes_[1].address; }

 private:
  // An option of the client's request.
  struct Wish {
    uint8_t type;
    const char* name;
    EFI_IPv4_ADDRESS address;
    bool wanted = true;
    bool assigned = false;
  };

  void ReceiveWhileStopping(const PppPacket& packet);
  void OnConfigureRequest(const PppPacket& request) override;
  void OnConfigureNak(const PppPacket& nak) override;
  void OnConfigureReject(const PppPacket& reject) override;
  void OnTerminateRequest(const PppPacket& request) override;
  void SetBothStates(PppState state);

  // Answers the peer's request; whether with an Ack.
  bool NCP_Configure_Req_Check(const PppPacket& request);
  // Takes the assigned addresses; false when there was an unknown option.
  bool NCP_Configure_Nak_Check(const PppPacket& nak);
  // Drops the rejected options; false when the address itself is refused.
  bool NCP_IP_Configure_Reject_Check(const PppPacket& reject);

  Wish* WishFor(const PppOption& option);

  PppNegotiation& lcp_;
  Wish wishes_[3];
};
