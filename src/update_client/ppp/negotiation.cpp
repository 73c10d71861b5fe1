#include "update_client/ppp/negotiation.h"

#include "platform/debug.h"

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

bool PppNegotiation::ReceiveNegotiation(const PppPacket& packet) {
  switch (packet.code) {
    case PppCode::kConfigureRequest:
      OnConfigureRequest(packet);
      return true;
    case PppCode::kConfigureAck:
      OnConfigureAck();
      return true;
    case PppCode::kConfigureNak:
      OnConfigureNak(packet);
      return true;
    case PppCode::kConfigureReject:
      OnConfigureReject(packet);
      return true;
    case PppCode::kTerminateRequest:
      OnTerminateRequest(packet);
      return true;
    case PppCode::kTerminateAck:
      OnTerminateAck();
      return true;
    default:
      return false;
  }
}

void PppNegotiation::OnConfigureAck() {
  if (state_ == PppState::kReqSent) {
    state_ = PppState::kAckRcvd;
  } else if (state_ == PppState::kAckSent) {
    DebugWrite(opened_text_);
    state_ = PppState::kOpened;
  } else {
    Renegotiate();
  }
}

void PppNegotiation::OnTerminateAck() {
  if (state_ == PppState::kAckRcvd) state_ = PppState::kReqSent;
  if (opened()) Renegotiate();
}
