#pragma once

#include "update_client/ppp/packet.h"

// What LCP and IPCP share: the state of an option negotiation and the moves that are the same in
// both.
class PppNegotiation {
 public:
  PppState state() const { return state_; }
  void set_state(PppState state) { state_ = state; }
  bool opened() const { return state_ == PppState::kOpened; }

  virtual EFI_STATUS SendConfigureRequest() = 0;
  EFI_STATUS SendTerminateRequest() { return link_.Request(protocol_, PppCode::kTerminateRequest); }

  // For when the restart timer runs out: repeats the request if it is still being negotiated.
  void Retransmit();

 protected:
  // `opened_text` is logged when the negotiation comes to an end.
  PppNegotiation(PppLink& link, PppProtocol protocol, const char* opened_text)
      : link_(link), protocol_(protocol), opened_text_(opened_text) {}
  ~PppNegotiation() = default;

  // Handles the codes 1 to 6, which both protocols treat alike but for their option checks; false
  // for any other code.
  bool ReceiveNegotiation(const PppPacket& packet);

  virtual void OnConfigureRequest(const PppPacket& request) = 0;
  virtual void OnConfigureNak(const PppPacket& nak) = 0;
  virtual void OnConfigureReject(const PppPacket& reject) = 0;
  virtual void OnTerminateRequest(const PppPacket& request) = 0;

  bool negotiating() const { return state_ >= PppState::kReqSent && state_ < PppState::kOpened; }

  // The peer's request has been answered, with an Ack or otherwise.
  void OnRequestAnswered(bool acked);

  // Sends a new request and, when that worked, waits for its answer.
  void Renegotiate();

  EFI_STATUS SendTerminateAck(const PppPacket& request) {
    return link_.Answer(request, PppCode::kTerminateAck, request.data);
  }
  void SendCodeReject(const PppPacket& packet) {
    link_.Answer(packet, PppCode::kCodeReject, packet.whole);
  }

  // Moves to `state` when a packet was sent.
  void EnterIfSent(EFI_STATUS sent, PppState state) {
    if (!EFI_ERROR(sent)) state_ = state;
  }

  PppLink& link_;
  const PppProtocol protocol_;
  PppState state_ = PppState::kInitial;

 private:
  void OnConfigureAck();
  void OnTerminateAck();

  const char* opened_text_;
};
