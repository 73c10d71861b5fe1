#pragma once

#include "update_client/ppp/ppp_control.h"
#include "update_client/pppoe/discovery_tags.h"
#include "update_client/pppoe/frame_port.h"

// PPP over Ethernet (RFC 2516) on one network interface: finds an access concentrator, and carries
// the PPP negotiation to it. Discovery asks for the service "BIOS" and, when no concentrator offers
// that, for any service, and takes the one that the offer names. Frames and the timer arrive at
// TPL_CALLBACK and move the state; the operations wait for it at the caller's priority.
class PPPOEService final : private PppLink {
 public:
  PPPOEService() = default;
  PPPOEService(const PPPOEService&) = delete;
  // Stops a service that still runs.
  ~PPPOEService();

  // Keeps `config`, and fills in all but the account.
  EFI_STATUS Init(EFI_HANDLE agent, EFI_HANDLE controller, PPPOE_CONFIG* config);
  EFI_STATUS Discovery();
  EFI_STATUS Session(EFI_IPv4_ADDRESS& local_address, EFI_IPv4_ADDRESS& dns_server);
  EFI_STATUS Stop();

 private:
  enum class State : uint16_t { kIdle, kPadiSent, kPadrSent, kSession, kEndedByPeer };

  static void EFIAPI OnTimer(EFI_EVENT event, void* service);
  void RetryDiscoveryStep();
  void AskForAnyService();
  void EnterDiscoveryStep(State step);
  void SendDiscoveryRequest();
  void Terminate();

  void OnFrame(const EthernetFrame& frame);
  void OnDiscoveryPacket(const EthernetFrame& frame, const PppoePacket& packet);
  void OnSessionPacket(const EthernetFrame& frame, const PppoePacket& packet);
  void OnOffer(const MacAddress& source, const DiscoveryTags& tags);
  void OnConfirmation(uint16_t session, const DiscoveryTags& tags);
  void OnTermination(uint16_t session);
  bool IsIn(State expected) const;
  bool HasOurHostUniq(const DiscoveryTags& tags) const;
  std::string ObjectionToOffer(const DiscoveryTags& tags) const;

  // What discovery records in the configuration. Nothing has been recorded where it is null.
  ConstByteSpan configured_service() const;
  std::optional<ConstByteSpan> recorded_concentrator() const;
  std::optional<ConstByteSpan> recorded_cookie() const;
  bool RecordOffer(const DiscoveryTags& tags);
  void ForgetDiscovery();

  EFI_STATUS PPPOE_Send_Frame(const MacAddress& destination, const PppoePacket& packet);
  EFI_STATUS SendPayload(ConstByteSpan payload) override;

  // Publishes the session as TavoPppoeData.
  EFI_STATUS Init_MnpConfig() const;

  FramePort port_;
  std::optional<PPPControl> ppp_;
  ScopedEvent timer_;
  volatile State state_ = State::kIdle;
  uint32_t PPPOEHostUniq = 0;

  PPPOE_CONFIG* config_ = nullptr;
  // Whether discovery takes an offer of any service.
  bool any_service_ = false;
  MacAddress concentrator_{};
  uint16_t session_ = 0;
};
