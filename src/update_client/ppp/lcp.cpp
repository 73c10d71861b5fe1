#include "update_client/ppp/lcp.h"

#include <utility>

#include "platform/debug.h"
#include "support/byte_reader.h"
#include "support/byte_writer.h"
#include "update_client/transport/random.h"

PppAuthKind gPppAuthKind;

namespace {

enum LcpOption : uint8_t {
  kMru = 1,
  kAsyncControlMap = 2,
  kAuthentication = 3,
  kMagicNumber = 5,
  kProtocolCompression = 7,
  kAddressCompression = 8,
  kFcsAlternatives = 9,
};

constexpr uint8_t kChapWithMd5 = 5;

Bytes MagicOption(uint32_t magic) {
  return EncodeOption(kMagicNumber, ByteWriter().Be32(magic).bytes());
}

bool IsMagic(const PppOption& option, std::optional<uint32_t> magic) {
  return option.type == kMagicNumber && ByteReader(option.value).Be32() == magic;
}

// Notes an authentication that the client can give; for another, returns the option to suggest.
Bytes CheckAuthentication(ConstByteSpan value) {
  ByteReader in(value);
  const PppProtocol protocol{in.Be16()};
  ByteWriter suggestion;
  if (protocol == PppProtocol::kPap) {
    DebugPrint("PPP_PAP_PROTOCOL\n");
    gPppAuthKind = PppAuthKind::kPap;
  } else if (protocol != PppProtocol::kChap || in.U8() != kChapWithMd5) {
    // Never PAP: a peer that takes the suggestion would be sent the password in the clear.
    suggestion.Be16(static_cast<uint16_t>(PppProtocol::kChap)).U8(kChapWithMd5);
  } else {
    DebugPrint("PPP_CHAP_PROTOCOL\n");
    gPppAuthKind = PppAuthKind::kChap;
  }
  return suggestion.size() == 0 ? Bytes() : EncodeOption(kAuthentication, suggestion.bytes());
}

// The link cannot work with a peer that does not know one of the basic codes.
bool RejectsBasicCode(const PppPacket& reject) {
  const PppCode rejected{ByteReader(reject.data).U8()};
  return rejected >= PppCode::kConfigureRequest && rejected <= PppCode::kDiscardRequest;
}

// The states that take packets, with the line that each logs.
struct StateRow {
  PppState state;
  const char* name;
};
constexpr StateRow LCP_State_Table[] = {
    {PppState::kClosing, "Closing"},  {PppState::kStopping, "Stopping"},
    {PppState::kReqSent, "Req Sent"}, {PppState::kAckRcvd, "Ack Rcvd"},
    {PppState::kAckSent, "Ack Sent"}, {PppState::kOpened, "Open"},
};

}  // namespace

LCPService::LCPService(PppLink& link)
    : PppNegotiation(link, PppProtocol::kLcp, "Set LCPCurrentState to OPEND\n"),
      magic_number_(ClockRandom()) {
  gPppAuthKind = PppAuthKind::kNone;
}

EFI_STATUS LCPService::SendConfigureRequest() {
  DebugPrint("LCP Send Config Req\n");
  ByteWriter options;
  if (mru_) options.Append(EncodeOption(kMru, ByteWriter().Be16(*mru_).bytes()));
  if (magic_number_) options.Append(MagicOption(*magic_number_));
  return link_.Request(protocol_, PppCode::kConfigureRequest, options.bytes());
}

void LCPService::Receive(const PppPacket& packet) {
  DebugPrint("LCPCurrentState = %x\nPPP_LCP_Interpret\n", state_);
  for (const auto& [state, name] : LCP_State_Table) {
    if (state != state_) continue;
    DebugPrint("LCP %a State\nreceived LCP code is %d\n", name, packet.code);
    return negotiating() || opened() ? ReceiveWhileUp(packet) : ReceiveWhileTerminating(packet);
  }
}

void LCPService::SendProtocolReject(ConstByteSpan payload) {
  ByteReader in(payload);
  in.Skip(sizeof(PppProtocol) + sizeof(PppCode));
  link_.Send(protocol_, PppCode::kProtocolReject, in.U8(), payload);
}

void LCPService::ReceiveWhileUp(const PppPacket& packet) {
  if (ReceiveNegotiation(packet)) return;
  switch (packet.code) {
    case PppCode::kCodeReject:
      if (RejectsBasicCode(packet)) OnFatalCodeReject();
      return;
    case PppCode::kEchoRequest:
      return SendEchoReply(packet);
    case PppCode::kEchoReply:
      if (!opened()) SendCodeReject(packet);
      return;
    case PppCode::kDiscardRequest:
      return;
    default:
      return SendCodeReject(packet);
  }
}

void LCPService::ReceiveWhileTerminating(const PppPacket& packet) {
  const bool closing = state_ == PppState::kClosing;
  const PppState ended = closing ? PppState::kClosed : PppState::kStopped;
  switch (packet.code) {
    case PppCode::kTerminateRequest:
      return EnterIfSent(SendTerminateAck(packet), closing ? state_ : PppState::kStarting);
    case PppCode::kTerminateAck:
      return set_state(ended);
    case PppCode::kCodeReject:
      if (RejectsBasicCode(packet)) state_ = ended;
      return;
    case PppCode::kConfigureRequest:
    case PppCode::kConfigureAck:
    case PppCode::kConfigureNak:
    case PppCode::kConfigureReject:
    case PppCode::kEchoRequest:
    case PppCode::kDiscardRequest:
      return;
    default:
      return SendCodeReject(packet);
  }
}

void LCPService::OnConfigureRequest(const PppPacket& request) {
  if (opened() && EFI_ERROR(SendConfigureRequest())) return;
  OnRequestAnswered(LCP_Configure_Req_Check(request));
}

void LCPService::OnConfigureNak(const PppPacket& nak) {
  bool collision = false;
  for (const PppOption& option : nak.options) {
    const uint16_t suggested_mru = ByteReader(option.value).Be16();
    if (option.type == kMru && mru_ && suggested_mru != 0 && suggested_mru <= kPppoeMru)
      mru_ = suggested_mru;
    collision |= IsMagic(option, magic_number_);
    // Adding one keeps the new number apart from the old within the same second of the clock.
    if (option.type == kMagicNumber && magic_number_)
      magic_number_ = *magic_number_ + ClockRandom() + 1;
  }
  if (collision) link_.Answer(nak, PppCode::kConfigureNak, MagicOption(ClockRandom()));

  if (state_ == PppState::kReqSent || (state_ == PppState::kAckSent && !collision)) {
    SendConfigureRequest();
  } else if (!collision) {
    Renegotiate();
  }
}

void LCPService::OnConfigureReject(const PppPacket& reject) {
  bool dropped = false;
  for (const PppOption& option : reject.options) {
    if (option.type == kMru) dropped |= std::exchange(mru_, std::nullopt).has_value();
    if (option.type == kMagicNumber)
      dropped |= std::exchange(magic_number_, std::nullopt).has_value();
  }
  if (state_ == PppState::kAckRcvd || opened()) {
    Renegotiate();
  } else if (dropped) {
    SendConfigureRequest();
  }
}

void LCPService::OnTerminateRequest(const PppPacket& request) {
  const EFI_STATUS sent = SendTerminateAck(request);
  if (opened()) {
    state_ = PppState::kStopping;
  } else {
    EnterIfSent(sent, PppState::kReqSent);
  }
}

void LCPService::OnFatalCodeReject() {
  if (opened()) {
    EnterIfSent(SendTerminateRequest(), PppState::kStopping);
  } else {
    state_ = PppState::kStopped;
  }
}

void LCPService::SendEchoReply(const PppPacket& request) {
  DebugPrint("LCP Send Echo Reply\n");
  ByteReader in(request.data);
  in.Skip(sizeof(uint32_t));  // The peer's magic number.
  link_.Answer(request, PppCode::kEchoReply,
               ByteWriter().Be32(magic_number_.value_or(0)).Append(in.Rest()).bytes());
}

bool LCPService::LCP_Configure_Req_Check(const PppPacket& request) {
  DebugPrint("LCP_Configure_Req_Check\n");
  gPppAuthKind = PppAuthKind::kNone;
  ByteWriter naks;
  ByteWriter rejects;
  for (const PppOption& option : request.options) {
    switch (option.type) {
      case kMru:
      case kAsyncControlMap:
      case kProtocolCompression:
      case kAddressCompression:
      case kFcsAlternatives:
        break;
      case kAuthentication:
        naks.Append(CheckAuthentication(option.value));
        break;
      case kMagicNumber:
        if (IsMagic(option, magic_number_)) naks.Append(MagicOption(~ClockRandom()));
        break;
      default:
        rejects.Append(option.whole);
    }
  }
  if (naks.size() != 0) {
    DebugPrint("LCP Send NACK Message\n");
    link_.Answer(request, PppCode::kConfigureNak, naks.bytes());
  } else if (rejects.size() != 0) {
    link_.Answer(request, PppCode::kConfigureReject, rejects.bytes());
  } else {
    DebugPrint("LCP Send ACK Message\n");
    link_.Answer(request, PppCode::kConfigureAck, request.data);
    return true;
  }
  return false;
}
