#include "update_client/ppp/negotiation.h"

void PppNegotiation::Retransmit() {
  if (state_ == PppState::kAckRcvd) {
    Renegotiate();
  } else if (negotiating()) {
    SendConfigureRequest();
  }
}

void PppNegotiation::OnRequestAnswered(bool acked) {
  if (state_ == PppState::kAckRcvd) {
    if (acked) state_ = PppState::kOpened;
  } else {
    state_ = acked ? PppState::kAckSent : PppState::kReqSent;
  }
}

void PppNegotiation::Renegotiate() { EnterIfSent(SendConfigureRequest(), PppState::kReqSent); }
