#include "update_client/ppp/ipcp.h"

#include "platform/debug.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "update_client/transport/address.h"

namespace {

enum IpcpOption : uint8_t { kIpAddress = 3, kPrimaryDns = 129, kSecondaryDns = 131 };

EFI_IPv4_ADDRESS AddressOf(const PppOption& option) {
  return ByteReader(option.value).Read<EFI_IPv4_ADDRESS>();
}

}  // namespace

IPCPPtr::IPCPPtr(PppLink& link, PppNegotiation& lcp, EFI_IPv4_ADDRESS primary_dns,
                 EFI_IPv4_ADDRESS secondary_dns)
    : PppNegotiation(link, PppProtocol::kIpcp, "IPCP Current State = OPENED\n"),
      lcp_(lcp),
      wishes_{{kIpAddress, "NCP_IP_ADDRESS", kNoAddress},
              {kPrimaryDns, "NCP_PRIMARY_DNS_ADDRESS", primary_dns},
              {kSecondaryDns, "NCP_SECONDARY_DNS_ADDRESS", secondary_dns}} {}

// The options that the peer has not rejected, and nothing after them.
EFI_STATUS IPCPPtr::SendConfigureRequest() {
  DebugPrint("NCP_IP_Send_Config_Req\n");
  ByteWriter options;
  for (const Wish& wish : wishes_) {
    if (wish.wanted) options.Append(EncodeOption(wish.type, wish.address));
  }
  return link_.Request(protocol_, PppCode::kConfigureRequest, options.bytes());
}

void IPCPPtr::Receive(const PppPacket& packet) {
  DebugPrint("PPP NCP IP Interpret\n");
  if (state_ == PppState::kReqSent) DebugPrint("NCP_IP_Req_Sent_State\n");
  if (state_ == PppState::kAckSent) DebugPrint("NCP_IP_Ack_Sent_State\n");
  if (negotiating() || opened()) {
    if (!ReceiveNegotiation(packet)) SendCodeReject(packet);
  } else if (state_ == PppState::kStopping) {
    ReceiveWhileStopping(packet);
  }
}

// A step that runs out of memory ends the handling of the packet there.
void IPCPPtr::OnConfigureRequest(const PppPacket& request) {
  if (opened() && SendConfigureRequest() == EFI_OUT_OF_RESOURCES) return;
  OnRequestAnswered(NCP_Configure_Req_Check(request));
}

void IPCPPtr::ReceiveWhileStopping(const PppPacket& packet) {
  switch (packet.code) {
    case PppCode::kConfigureRequest:
    case PppCode::kConfigureAck:
    case PppCode::kConfigureNak:
    case PppCode::kEchoReply:
      return;
    case PppCode::kConfigureReject:
      if (NCP_IP_Configure_Reject_Check(packet)) SetBothStates(PppState::kStopped);
      return;
    case PppCode::kTerminateRequest:
      SendTerminateAck(packet);
      return SetBothStates(PppState::kStarting);
    case PppCode::kTerminateAck:
      return SetBothStates(PppState::kStopped);
    default:
      return SendCodeReject(packet);
  }
}

void IPCPPtr::OnConfigureNak(const PppPacket& nak) {
  const bool understood = NCP_Configure_Nak_Check(nak);
  if (opened() || (understood && state_ == PppState::kAckRcvd)) {
    Renegotiate();
  } else if (understood) {
    SendConfigureRequest();
  }
}

void IPCPPtr::OnConfigureReject(const PppPacket& reject) {
  const bool can_go_on = NCP_IP_Configure_Reject_Check(reject);
  if (opened()) {
    if (!can_go_on) EnterIfSent(SendTerminateRequest(), PppState::kStopping);
  } else if (can_go_on) {
    Retransmit();
  } else {
    SetBothStates(PppState::kStopped);
  }
}

void IPCPPtr::OnTerminateRequest(const PppPacket& request) {
  state_ = opened() ? PppState::kStopping : PppState::kReqSent;
  SendTerminateAck(request);
}

void IPCPPtr::SetBothStates(PppState state) {
  state_ = state;
  lcp_.set_state(state);
}

// The peer's own addresses become the client's first proposals, which the peer then corrects with
// a Nak. A request that is repeated after that must not undo the correction.
bool IPCPPtr::NCP_Configure_Req_Check(const PppPacket& request) {
  DebugPrint("NCP_Configure_Req_Check\n");
  ByteWriter rejects;
  for (const PppOption& option : request.options) {
    Wish* wish = WishFor(option);
    const EFI_IPv4_ADDRESS address = AddressOf(option);
    if (wish) DebugPrint("PPPoE %a IP = %a\n", wish->name, Ipv4Text(address));
    if (!wish || (address == kNoAddress && option.type != kIpAddress)) {
      rejects.Append(option.whole);
    } else if (address != kNoAddress && !wish->assigned) {
      wish->address = address;
    }
  }
  const bool acked = rejects.size() == 0;
  link_.Answer(request, acked ? PppCode::kConfigureAck : PppCode::kConfigureReject,
               acked ? request.data : rejects.bytes());
  return acked;
}

bool IPCPPtr::NCP_Configure_Nak_Check(const PppPacket& nak) {
  ByteWriter unknown;
  for (const PppOption& option : nak.options) {
    if (Wish* wish = WishFor(option)) {
      wish->address = AddressOf(option);
      wish->assigned = true;
    } else {
      unknown.Append(option.whole);
    }
  }
  if (unknown.size() != 0) link_.Answer(nak, PppCode::kConfigureReject, unknown.bytes());
  return unknown.size() == 0;
}

bool IPCPPtr::NCP_IP_Configure_Reject_Check(const PppPacket& reject) {
  DebugPrint("NCP_IP_Configure_Reject_Check\n(LCP_PACKET *)PacketBuffer)->Identifier = %x\n",
             reject.identifier);
  DebugPrint("LCPService->ReceiveIdentifier = %x\n", reject.identifier);
  DebugPrint("[NCP_IP_Configure_Reject_Check] ALLTypeLength = %x\n", reject.data.size());
  bool refused = false;
  for (const PppOption& option : reject.options) {
    Wish* wish = WishFor(option);
    if (!wish) DebugPrint("*(PacketBuffer + Index) = %x\n", option.type);
    DebugPrint("[NCP_IP_Configure_Reject_Check] %a, Index = %x, ALLTypeLength = %x\n",
               wish ? wish->name : "default", option.whole.data() - reject.data.data(),
               reject.data.size());
    if (option.type == kIpAddress) {
      refused = true;
    } else if (wish) {
      wish->wanted = false;
    }
  }
  DebugPrint("[NCP_IP_Configure_Reject_Check] Status = %x\n", refused);
  return !refused;
}

IPCPPtr::Wish* IPCPPtr::WishFor(const PppOption& option) {
  for (Wish& wish : wishes_) {
    if (wish.type == option.type && option.value.size() == sizeof(wish.address)) return &wish;
  }
  return nullptr;
}
