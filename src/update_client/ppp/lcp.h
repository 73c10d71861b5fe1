#pragma once

#include "update_client/ppp/negotiation.h"

enum class PppAuthKind : uint8_t { kNone, kChap, kPap };

// The authentication that the peer of the current session asked for.
extern PppAuthKind gPppAuthKind;

// The Link Control Protocol (RFC 1661), as a client that asks only for an MRU and a magic number.
class LCPService final : public PppNegotiation {
 public:
  explicit LCPService(PppLink& link);

  EFI_STATUS SendConfigureRequest() override;
  void Receive(const PppPacket& packet);

  // `payload` is the protocol field and the packet of a protocol that the client does not speak.
  void SendProtocolReject(ConstByteSpan payload);

 private:
  void ReceiveWhileUp(const PppPacket& packet);
  void ReceiveWhileTerminating(const PppPacket& packet);
  void OnConfigureRequest(const PppPacket& request) override;
  void OnConfigureNak(const PppPacket& nak) override;
  void OnConfigureReject(const PppPacket& reject) override;
  void OnTerminateRequest(const PppPacket& request) override;
  void OnFatalCodeReject();
  void SendEchoReply(const PppPacket& request);

  // Answers the peer's request; whether with an Ack.
  bool LCP_Configure_Req_Check(const PppPacket& request);

  // Each is left out of the request once the peer has rejected it.
  std::optional<uint16_t> mru_ = kPppoeMru;
  std::optional<uint32_t> magic_number_;
};
