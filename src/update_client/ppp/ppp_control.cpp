#include "update_client/ppp/ppp_control.h"

#include "platform/debug.h"
#include "platform/event.h"
#include "platform/hardware.h"
#include "support/byte_reader.h"

namespace {

using Verdict = PppAuthentication::Verdict;

constexpr uint64_t kRestartPeriod = 3 * kTimerSecond;
constexpr int kMostTries = 10;

// IPv4 with its protocol field compressed to one byte.
constexpr uint8_t kCompressedIpv4 = 0x21;

// Nothing answers at this port, so reading it only takes time.
constexpr uint16_t kDelayPort = 0xEB;
constexpr int kDelayReads = 10;

void ShortDelay() {
  for (int i = 0; i < kDelayReads; ++i) ReadPort8(kDelayPort);
  CpuPause();
}

// Runs a step with the received packets held back, as both change the same state.
template <typename Action>
auto Exclusively(const Action& action) {
  const ScopedTpl raised(TPL_CALLBACK);
  return action();
}

}  // namespace

PPPControl::PPPControl(PppLink& link, PPPOE_CONFIG& config)
    : config_(config),
      lcp_(link),
      authentication_(link, config),
      ipcp_(link, lcp_, config.PrimaryDns, config.SecondaryDns) {
  DebugPrint("PPP Environment Init\n");
}

void PPPControl::LinkDown() {
  lcp_.set_state(PppState::kStarting);
  authentication_.ForgetPassword();
}

void PPPControl::Receive(ConstByteSpan payload) {
  ByteReader in(payload);
  const PppProtocol protocol{in.Be16()};
  // IP packets are for the platform's network stack.
  if (!in.ok() || payload[0] == kCompressedIpv4 || protocol == PppProtocol::kIpv4) return;
  const auto packet = PppPacket::Parse(protocol, in.Rest());
  switch (protocol) {
    case PppProtocol::kLcp:
      if (packet) lcp_.Receive(*packet);
      break;
    case PppProtocol::kIpcp:
      if (packet) ipcp_.Receive(*packet);
      break;
    case PppProtocol::kPap:
      if (packet) authentication_.ReceivePap(*packet);
      break;
    case PppProtocol::kChap:
      if (packet && lcp_.opened()) authentication_.ReceiveChap(*packet);
      break;
    default:
      lcp_.SendProtocolReject(payload);
  }
  StartIpcpWhenAllowed();
}

EFI_STATUS PPPControl::Negotiate() {
  if (!OpenLink()) {
    DebugPrint("LCP_FAIL\n");
    return EFI_UNSUPPORTED;
  }
  if (!Authenticate()) {
    DebugWrite(gPppAuthKind == PppAuthKind::kChap ? "CHAP_FAIL\n" : "PAP_FAIL\n");
    return authentication_.verdict() == Verdict::kRefused ? EFI_INVALID_PARAMETER : EFI_UNSUPPORTED;
  }
  if (!ObtainAddresses()) {
    DebugPrint("IPCP_FAIL\n");
    return EFI_UNSUPPORTED;
  }
  return EFI_SUCCESS;
}

bool PPPControl::OpenLink() {
  DebugPrint("!!PPP LCP Configure Request!!\nCheck PPP Output\nPPP LCP Configure Request\n");
  config_.PppProtocol = static_cast<uint16_t>(PppProtocol::kLcp);
  Exclusively([&] { lcp_.Retransmit(); });
  return Await([&] { return lcp_.opened(); }, kMostTries, [&] { lcp_.Retransmit(); });
}

bool PPPControl::Authenticate() {
  if (gPppAuthKind == PppAuthKind::kNone) return true;
  // With CHAP it is the peer that begins, and repeats.
  const bool by_pap = gPppAuthKind == PppAuthKind::kPap;
  DebugPrint("!!PPP %a Configure Request!!\n", by_pap ? "PAP" : "CHAP");
  config_.PppProtocol = static_cast<uint16_t>(by_pap ? PppProtocol::kPap : PppProtocol::kChap);
  const Step request = [&] {
    if (by_pap && lcp_.opened()) authentication_.SendPapRequest();
  };
  Exclusively(request);
  return Await([&] { return authentication_.verdict() == Verdict::kAccepted; }, kMostTries,
               request);
}

bool PPPControl::ObtainAddresses() {
  // The peer's request goes first, if it makes one by itself.
  Await([&] { return ipcp_.state() == PppState::kAckSent; }, 1, {});
  DebugPrint("!!PPP IPCP Configure Request!!\n");
  config_.PppProtocol = static_cast<uint16_t>(PppProtocol::kIpcp);
  const Step request = [&] {
    if (lcp_.opened()) ipcp_.Retransmit();
  };
  Exclusively(request);
  return Await([&] { return ipcp_.opened(); }, kMostTries, request);
}

// Decided on receipt, because the peer's first IPCP request may come straight behind its verdict.
void PPPControl::StartIpcpWhenAllowed() {
  if (ipcp_.state() != PppState::kInitial || !lcp_.opened()) return;
  if (gPppAuthKind != PppAuthKind::kNone && authentication_.verdict() != Verdict::kAccepted) return;
  DebugPrint("IPCP CurrentState set to REQ_SENT\n");
  ipcp_.set_state(PppState::kReqSent);
}

bool PPPControl::failed() const {
  return IsDown(lcp_.state()) || lcp_.state() == PppState::kStopping || IsDown(ipcp_.state()) ||
         authentication_.verdict() == Verdict::kRefused;
}

bool PPPControl::Await(const std::function<bool()>& done, int periods, const Step& repeat) {
  const ScopedEvent restart = ScopedEvent::CreateTimerEvent(TimerPeriodic, kRestartPeriod);
  for (; restart && !failed(); ShortDelay()) {
    if (done()) return true;
    if (!restart.IsSignalled()) continue;
    if (--periods == 0) break;
    Exclusively(repeat);
  }
  return false;
}
