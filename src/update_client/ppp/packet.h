// The packets of PPP's control protocols (RFC 1661).
#pragma once

#include <optional>

#include "platform/uefi/base.h"
#include "support/ethernet.h"

// Of LCP and IPCP. PAP and CHAP number their packets in their own way.
enum class PppCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};

enum class PppState : uint8_t {
  kInitial,
  kStarting,
  kClosed,
  kStopped,
  kClosing,
  kStopping,
  kReqSent,
  kAckRcvd,
  kAckSent,
  kOpened,
};

// Whether a negotiation in this state has been given up.
inline bool IsDown(PppState state) {
  return state == PppState::kStarting || state == PppState::kClosed || state == PppState::kStopped;
}

struct PppOption {
  uint8_t type;
  ConstByteSpan value;
  ConstByteSpan whole;
};

struct PppPacket {
  static constexpr size_t kHeaderSize = 4;

  // Nothing when the packet's length does not fit `bytes`, or, in a Configure packet of LCP or
  // IPCP, an option's length does not fit the packet.
  static std::optional<PppPacket> Parse(PppProtocol protocol, ConstByteSpan bytes);

  PppProtocol protocol;
  PppCode code;
  uint8_t identifier;
  ConstByteSpan data;
  ConstByteSpan whole;
  std::vector<PppOption> options;
};

// Numbers the client's own requests, of every protocol.
extern uint8_t gPppIdentifier;

// What carries the packets to the peer.
class PppLink {
 public:
  // Data beyond what a frame holds is cut off.
  EFI_STATUS Send(PppProtocol protocol, PppCode code, uint8_t identifier, ConstByteSpan data);

  EFI_STATUS Request(PppProtocol protocol, PppCode code, ConstByteSpan data = {}) {
    return Send(protocol, code, ++gPppIdentifier, data);
  }

  EFI_STATUS Answer(const PppPacket& packet, PppCode code, ConstByteSpan data) {
    return Send(packet.protocol, code, packet.identifier, data);
  }

 protected:
  ~PppLink() = default;

 private:
  // The protocol field and the packet.
  virtual EFI_STATUS SendPayload(ConstByteSpan payload) = 0;
};

// An option as on the wire.
Bytes EncodeOption(uint8_t type, ConstByteSpan value);
