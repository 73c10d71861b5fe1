#include "update_client/pppoe/pppoe_service.h"

#include <algorithm>

#include "platform/hardware.h"
#include "platform/pool.h"
#include "platform/protocols/pppoe_data.h"
#include "support/byte_reader.h"
#include "support/text.h"
#include "update_client/ppp/authentication.h"
#include "update_client/transport/address.h"

namespace {

constexpr std::string_view kServiceName = "BIOS";
constexpr uint64_t kRetryPeriod = 500 * kTimerMillisecond;
constexpr uint32_t kMostRetries = 5;

// The LCP request is the code, identifier and length, then the MRU and the magic number.
constexpr uint16_t kLcpRequestLength = 14;
constexpr size_t kLoggedPayload = 30;

TavoPppoeData gPppoeData;

bool Same(ConstByteSpan a, ConstByteSpan b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// A pool copy, which is not null for an empty text. Null when there is no memory.
uint8_t* PoolCopy(ConstByteSpan bytes) {
  auto* copy = static_cast<uint8_t*>(AllocateZeroPool(std::max<size_t>(bytes.size(), 1)));
  if (copy) std::copy(bytes.begin(), bytes.end(), copy);
  return copy;
}

ConstByteSpan Recorded(const uint8_t* bytes, uint32_t size) {
  return bytes ? ConstByteSpan(bytes, size) : ConstByteSpan();
}

// Logs the reason when `condition` holds, and tells whether it does.
bool Dropped(bool condition, const char* reason) {
  if (condition) DebugWrite(reason);
  return condition;
}

void LogPacket(const char* direction, EtherType type, const PppoePacket& packet) {
  DebugPrint("%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n",
             direction, type, kPppoeVersionAndType, packet.code, packet.session,
             packet.payload.size());
  const PppProtocol protocol{ByteReader(packet.payload).Be16()};
  // A rejection quotes the packet that it rejects, so LCP can carry the password as well.
  ByteReader lcp(packet.payload);
  lcp.Skip(sizeof(protocol));
  const bool quotes =
      protocol == PppProtocol::kLcp && PppCode{lcp.U8()} == PppCode::kProtocolReject;
  if (protocol == PppProtocol::kPap || protocol == PppProtocol::kChap || quotes) return;
  LogBytes("", packet.payload.first(std::min(packet.payload.size(), kLoggedPayload)));
}

void LogMalformed(ConstByteSpan bytes) {
  if (Dropped(bytes.size() < PppoePacket::kHeaderSize, "Receive Discovery Packet Size Error\n"))
    return;
  if (bytes[0] != kPppoeVersionAndType) {
    DebugPrint("Wrong Type: 0x%x\n", bytes[0]);
  } else {
    DebugPrint("Wrong Length: %d\n", kEthernetHeaderSize + bytes.size());
  }
  DebugPrint("Packet is Invalid\n");
}

void LogAddress(const char* field, const MacAddress& mac) {
  DebugPrint("IpConfigPtr->%a = %X %X %X %X %X %X\n", field, mac[0], mac[1], mac[2], mac[3], mac[4],
             mac[5]);
}

}  // namespace

EFI_STATUS PPPOEService::Init(EFI_HANDLE agent, EFI_HANDLE controller, PPPOE_CONFIG* config) {
  const EFI_STATUS status = port_.Open(agent, controller, EtherType::kPppoeDiscovery);
  if (LogFailure(status, "PPPOE Environment Init Fail = %r\n")) return status;
  DebugPrint("Init PPPOE Configuratrion Table\n");
  // Nothing is written into the caller's record until nothing more can fail there.
  uint8_t* service_name = PoolCopy(ElementBytes(kServiceName));
  if (!service_name) {
    DebugPrint("EFI OUT OF RESOURCES\nPPPOE Environment Init Fail = %r\n", EFI_OUT_OF_RESOURCES);
    port_.Close();
    return EFI_OUT_OF_RESOURCES;
  }
  config_ = config;
  config_->ServiceName = service_name;
  config_->ServiceNameLength = kServiceName.size();
  config_->LcpRequestLength = kLcpRequestLength;
  config_->MruEnable = 1;
  config_->Mru = kPppoeMru;
  config_->AccmEnable = 0;
  config_->LoginNameLength = LoginField(config_->Login_Name).size();
  config_->PasswordLength = LoginField(config_->Login_Password).size();
  DebugPrint("ConfigPtr->Login_Name = %a\n",
             std::string_view(config_->Login_Name, config_->LoginNameLength));
  DebugPrint("Init PPPOE Address\nEnd init environment\n");
  ppp_.emplace(static_cast<PppLink&>(*this), *config_);

  DebugPrint("Init Event Start\n");
  timer_ = ScopedEvent::CreateTimerEvent(TimerPeriodic, kRetryPeriod, OnTimer, this);
  if (!timer_) {
    DebugPrint("CreateEvent() = %r\nInit create Callback event = %r\n", EFI_OUT_OF_RESOURCES,
               EFI_OUT_OF_RESOURCES);
    ForgetDiscovery();
    ppp_.reset();  // Its copy of the password with it.
    port_.Close();
    return EFI_OUT_OF_RESOURCES;
  }
  DebugPrint("PPPOE Environment Success\n");
  return EFI_SUCCESS;
}

EFI_STATUS PPPOEService::Discovery() {
  DebugPrint("PPPOE Discovery Phase\n");
  if (!timer_) return EFI_NOT_READY;
  EFI_STATUS status = EFI_SUCCESS;
  {
    const ScopedTpl raised(TPL_CALLBACK);
    any_service_ = configured_service().empty();
    EnterDiscoveryStep(State::kPadiSent);
    status = port_.StartReceiving([this](const EthernetFrame& frame) { OnFrame(frame); });
  }
  while (state_ == State::kPadiSent || state_ == State::kPadrSent) CpuPause();
  if (state_ == State::kSession) return status;
  DebugPrint("Discovery fail\n");
  return EFI_UNSUPPORTED;
}

EFI_STATUS PPPOEService::Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server) {
  DebugPrint("PPPOE Session Phase start\n");
  if (state_ != State::kSession) return EFI_NOT_READY;
  EFI_STATUS status = ppp_->Negotiate();
  if (EFI_ERROR(status)) return status;
  local_address = ppp_->ipcp().local_address();
  dns_server = ppp_->ipcp().primary_dns();
  if (dns_server == kNoAddress) dns_server = gFallbackDnsServer;
  DebugPrint("!!PPP Connect IpConfig!!\n");
  status = Init_MnpConfig();
  LogFailure(status, "Init_MnpConfig = %r\n");
  return status;
}

PPPOEService::~PPPOEService() {
  if (timer_) Stop();
}

// Ends with the network interface's children destroyed, whatever went before.
EFI_STATUS PPPOEService::Stop() {
  DebugPrint("PPPOE_Stop start\n");
  if (!timer_) {
    port_.Close();
    return EFI_SUCCESS;
  }
  const ScopedTpl raised(TPL_CALLBACK);
  if (auto* published = LocateProtocol<TavoPppoeData>()) published->Active = false;
  const EFI_STATUS status = port_.Select(EtherType::kPppoeDiscovery);
  LogFailure(status, "Change Discovery Mode = %r\n");
  DebugPrint("PPPOE Stop\n");
  Terminate();
  ForgetDiscovery();  // Also when discovery never began.
  ppp_->LinkDown();
  timer_.CloseEventAndClear();
  port_.Close();
  return status;
}

// In a session, PPP watches the link by itself.
void EFIAPI PPPOEService::OnTimer(EFI_EVENT, void* service) {
  PPPOEService& self = *static_cast<PPPOEService*>(service);
  const State state = self.state_;
  if (state == State::kPadiSent || state == State::kPadrSent) {
    self.RetryDiscoveryStep();
  } else if (state != State::kSession) {
    DebugPrint("PPPOE Debug Message:strange state %d\n", state);
  }
}

void PPPOEService::RetryDiscoveryStep() {
  const char* request = state_ == State::kPadiSent ? "PADI" : "PADR";
  DebugPrint("PPPOE Debug Message:Timing State %a\n", request);
  if (config_->RetryCount == kMostRetries) {
    DebugPrint("PPPOE Debug Message:%a retries exceeded\n", request);
    if (state_ == State::kPadiSent && !any_service_) return AskForAnyService();
    return Terminate();
  }
  DebugPrint("PPPOE Debug Message:sending %a\n", request);
  ++config_->RetryCount;
  SendDiscoveryRequest();
}

// Most concentrators offer no service of our name; an empty Service-Name asks for any service.
void PPPOEService::AskForAnyService() {
  DebugPrint("PPPOE Debug Message:no offer of service %a, asking for any service\n",
             AsciiFromBytes(configured_service()));
  config_->ServiceNameLength = 0;
  any_service_ = true;
  EnterDiscoveryStep(State::kPadiSent);
}

void PPPOEService::EnterDiscoveryStep(State step) {
  state_ = step;
  config_->RetryCount = 0;
  timer_.SetTimer(TimerPeriodic, kRetryPeriod);
  SendDiscoveryRequest();
}

void PPPOEService::SendDiscoveryRequest() {
  const bool initiating = state_ == State::kPadiSent;
  ++PPPOEHostUniq;
  DiscoveryTags tags{.host_uniq = BytesOf(PPPOEHostUniq)};
  // Always one Service-Name, empty or not: a concentrator refuses a request without one.
  tags.service_names.emplace_back(configured_service());
  if (!initiating) tags.cookie = recorded_cookie();
  PPPOE_Send_Frame(initiating ? kBroadcastAddress : concentrator_,
                   {initiating ? PppoeCode::kPadi : PppoeCode::kPadr, 0, tags.Serialise()});
}

void PPPOEService::Terminate() {
  DebugPrint("PPPOETerminate\n");
  if (Dropped(state_ == State::kIdle, "PPPOE Current State is IDLE\n")) return;
  if (state_ == State::kSession) PPPOE_Send_Frame(concentrator_, {PppoeCode::kPadt, session_, {}});
  state_ = State::kIdle;
  DebugPrint("PPPOEState set to IDLE\n");
  ForgetDiscovery();
}

void PPPOEService::OnFrame(const EthernetFrame& frame) {
  const auto packet = PppoePacket::Parse(frame.payload);
  if (!packet) return LogMalformed(frame.payload);
  LogPacket("Receive_PPPOE_Frame", frame.type, *packet);
  if (frame.type == EtherType::kPppoeDiscovery) {
    OnDiscoveryPacket(frame, *packet);
  } else {
    OnSessionPacket(frame, *packet);
  }
}

void PPPOEService::OnDiscoveryPacket(const EthernetFrame& frame, const PppoePacket& packet) {
  DebugPrint("Receive Discovery Session\n");
  const auto tags = DiscoveryTags::Parse(packet.payload);
  if (Dropped(!tags, "Tags is Invalid\n")) return;
  const bool broadcast = frame.destination == kBroadcastAddress;
  switch (packet.code) {
    case PppoeCode::kPado:
      if (Dropped(packet.session != 0, "PADO with nonzero session id\n") ||
          Dropped(broadcast, "PADO Destion is broadcast address\n"))
        return;
      if (IsIn(State::kPadiSent)) OnOffer(frame.source, *tags);
      return;
    case PppoeCode::kPads:
      if (Dropped(broadcast, "PADO Destion is broadcast address\n")) return;
      if (IsIn(State::kPadrSent)) OnConfirmation(packet.session, *tags);
      return;
    case PppoeCode::kPadt:
      if (Dropped(broadcast, "PADT Destion is broadcast address\n") ||
          Dropped(packet.session == 0, "PADT with 0 session id\n"))
        return;
      if (IsIn(State::kSession)) OnTermination(packet.session);
      return;
    default:
      DebugPrint("PPPOE Debug Message: unkown packet code 0x%x\n", packet.code);
  }
}

void PPPOEService::OnSessionPacket(const EthernetFrame& frame, const PppoePacket& packet) {
  DebugPrint("Receive Session Phase\n");
  if (Dropped(packet.code != PppoeCode::kSession, "Session stage packet with non-0 code\n") ||
      Dropped(state_ != State::kSession || packet.session != session_,
              "Session id is no match\n") ||
      Dropped(frame.source != concentrator_, "Packet not from expected server\n") ||
      Dropped(frame.destination != port_.address(), "Packet is not directly for us\n")) {
    return;
  }
  ppp_->Receive(packet.payload);
}

// Only an answer that is accepted restarts the count of retries, or a concentrator that keeps
// making useless offers would keep the discovery going for ever.
void PPPOEService::OnOffer(const MacAddress& source, const DiscoveryTags& tags) {
  DebugPrint("PPPOE Receive PADO\n");
  if (const std::string objection = ObjectionToOffer(tags); !objection.empty())
    return DebugWrite(objection);
  if (!RecordOffer(tags)) return DebugWrite("EFI OUT OF RESOURCES\n");
  concentrator_ = source;
  EnterDiscoveryStep(State::kPadrSent);
}

void PPPOEService::OnConfirmation(uint16_t session, const DiscoveryTags& tags) {
  DebugPrint("PPPOE Receive PADS\n");
  if (tags.host_uniq && tags.host_uniq->size() != sizeof(PPPOEHostUniq))
    return DebugPrint("Host-Uniq tag has wrong length: %d\n", tags.host_uniq->size());
  if (!tags.host_uniq || tags.service_names.empty() || (tags.error && session != 0)) return;
  if (tags.service_names.size() > 1) DebugPrint("more than one service name received\n");
  const ConstByteSpan service_name = tags.service_names.back();
  DebugPrint("ServiceName = %a\n", AsciiFromBytes(service_name));
  if (!HasOurHostUniq(tags))
    return DebugPrint("wrong Host-Uniq: 0x%x\n", ByteReader(*tags.host_uniq).Le32());
  if (tags.error) return DebugPrint("ErrorType: %s\n", tags.error);

  session_ = session;
  state_ = State::kSession;
  if (!configured_service().empty() && !Same(service_name, configured_service()))
    return Terminate();
  ppp_->LinkUp();
  LogFailure(port_.Select(EtherType::kPppoeSession), "Mnp Configuration Data Fail = %r\n");
}

void PPPOEService::OnTermination(uint16_t session) {
  if (session != session_) return;
  state_ = State::kEndedByPeer;
  ppp_->LinkDown();
}

bool PPPOEService::IsIn(State expected) const {
  const State state = state_;
  if (state != expected) DebugPrint("State Error: %d\n", state);
  return state == expected;
}

bool PPPOEService::HasOurHostUniq(const DiscoveryTags& tags) const {
  return Same(*tags.host_uniq, BytesOf(PPPOEHostUniq));
}

// Empty when there is none.
std::string PPPOEService::ObjectionToOffer(const DiscoveryTags& tags) const {
  if (!tags.host_uniq) return "HaveHostUniq = 0\n";
  if (tags.host_uniq->size() != sizeof(PPPOEHostUniq))
    return Format("Host-Uniq tag has wrong length: %x\n", tags.host_uniq->size());
  if (!tags.concentrator_name) return "ACName == NULL\n";
  if (tags.error) return "ERROR Type\n";
  if (!HasOurHostUniq(tags))
    return Format("HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n",
                  ByteReader(*tags.host_uniq).Le32(), PPPOEHostUniq);
  const bool offers_our_service =
      any_service_
          ? !tags.service_names.empty()
          : std::any_of(tags.service_names.begin(), tags.service_names.end(),
                        [&](ConstByteSpan name) { return Same(name, configured_service()); });
  if (!offers_our_service) return "CheckPassFlag = 0\n";
  if (const auto recorded = recorded_concentrator();
      recorded && !Same(*recorded, *tags.concentrator_name)) {
    return Format(
        "ConfigData->ACName is %s\nReceived ACName is %s\nAC Name different with earlier record\n",
        AsciiFromBytes(*recorded), AsciiFromBytes(*tags.concentrator_name));
  }
  if (const auto recorded = recorded_cookie();
      recorded && !Same(*recorded, tags.cookie.value_or(ConstByteSpan())))
    return "AC Cookie different with earlier record\n";
  return {};
}

ConstByteSpan PPPOEService::configured_service() const {
  return Recorded(config_->ServiceName, config_->ServiceNameLength);
}

std::optional<ConstByteSpan> PPPOEService::recorded_concentrator() const {
  if (!config_->ACName) return std::nullopt;
  return Recorded(config_->ACName, config_->ACNameLength);
}

std::optional<ConstByteSpan> PPPOEService::recorded_cookie() const {
  if (!config_->ACCookie) return std::nullopt;
  return Recorded(config_->ACCookie, config_->ACCookieLength);
}

// Only the first offer taken is recorded: a later one must match it. When any service was asked
// for, the request then names the service offered, and the confirmation has to agree with it.
bool PPPOEService::RecordOffer(const DiscoveryTags& tags) {
  if (any_service_) {
    FreePool(config_->ServiceName);
    config_->ServiceName = PoolCopy(tags.service_names.front());
    config_->ServiceNameLength = config_->ServiceName ? tags.service_names.front().size() : 0;
    if (!config_->ServiceName) return false;
  }
  if (!config_->ACName) {
    config_->ACName = PoolCopy(*tags.concentrator_name);
    config_->ACNameLength = tags.concentrator_name->size();
  }
  if (!config_->ACCookie && tags.cookie) {
    config_->ACCookie = PoolCopy(*tags.cookie);
    config_->ACCookieLength = tags.cookie->size();
  }
  return config_->ACName && (config_->ACCookie || !tags.cookie);
}

// A later discovery on the same service asks for any service.
void PPPOEService::ForgetDiscovery() {
  for (uint8_t* recorded : {config_->ServiceName, config_->ACName, config_->ACCookie})
    FreePool(recorded);
  config_->ServiceName = config_->ACName = config_->ACCookie = nullptr;
  config_->ServiceNameLength = config_->ACNameLength = config_->ACCookieLength = 0;
}

EFI_STATUS PPPOEService::PPPOE_Send_Frame(const MacAddress& destination,
                                          const PppoePacket& packet) {
  const EtherType type =
      packet.code == PppoeCode::kSession ? EtherType::kPppoeSession : EtherType::kPppoeDiscovery;
  LogPacket("PPPOE_Send_Frame", type, packet);
  Bytes payload = packet.Serialise();
  const EFI_STATUS status = port_.Send({destination, port_.address(), type, payload});
  WipeMemory(payload.data(), payload.size());
  return status;
}

EFI_STATUS PPPOEService::SendPayload(ConstByteSpan payload) {
  return PPPOE_Send_Frame(concentrator_, {PppoeCode::kSession, session_, payload});
}

EFI_STATUS PPPOEService::Init_MnpConfig() const {
  auto* published = LocateProtocol<TavoPppoeData>();
  if (!published) {
    published = &gPppoeData;
    const EFI_STATUS status = InstallProtocol(gImageHandle, published);
    DebugPrint("TavoPppoeData InstallProtocolInterface Status=%r\n", status);
    if (EFI_ERROR(status)) return status;
  }
  const ScopedTpl raised(TPL_CALLBACK);
  *published = {.Active = true,
                .ClientAddress = port_.address(),
                .ServerAddress = concentrator_,
                .Type = EtherType::kPppoeSession,
                .VersionAndType = kPppoeVersionAndType,
                .Code = PppoeCode::kSession,
                .SessionId = __builtin_bswap16(session_),
                .Protocol = PppProtocol::kIpv4};
  LogAddress("ClientAddress", published->ClientAddress);
  LogAddress("ServerAddress", published->ServerAddress);
  return EFI_SUCCESS;
}
