#pragma once

#include <functional>

#include "update_client/ppp/authentication.h"
#include "update_client/ppp/ipcp.h"
#include "update_client/ppp/lcp.h"

// One PPP session: routes the received packets and leads through the phases. Packets arrive at
// TPL_CALLBACK, while Negotiate waits at the caller's priority.
class PPPControl {
 public:
  // Notes the phase under way in `config`, which must outlive the negotiation.
  PPPControl(PppLink& link, PPPOE_CONFIG& config);

  // The link below has come up or gone away.
  void LinkUp() { lcp_.set_state(PppState::kReqSent); }
  void LinkDown();

  // `payload` is the protocol field and the packet.
  void Receive(ConstByteSpan payload);

  // Opens the link, authenticates and obtains the addresses. A request is repeated every 3 seconds,
  // and a phase given up after 30. EFI_INVALID_PARAMETER when the account is not accepted,
  // EFI_UNSUPPORTED for any other failure.
  EFI_STATUS Negotiate();

  const IPCPPtr& ipcp() const { return ipcp_; }

 private:
  using Step = std::function<void()>;

  bool OpenLink();
  bool Authenticate();
  bool ObtainAddresses();
  void StartIpcpWhenAllowed();
  bool failed() const;

  // Whether `done` came true within `periods` of the restart timer; `repeat` runs between them.
  bool Await(const std::function<bool()>& done, int periods, const Step& repeat);

  PPPOE_CONFIG& config_;
  LCPService lcp_;
  PppAuthentication authentication_;
  IPCPPtr ipcp_;
};
