#pragma once

#include "update_client/ppp/packet.h"
#include "update_client/protocols.h"

// The text of `Login_Name` or `Login_Password`: up to its NUL, and at most the longest login.
ConstByteSpan LoginField(const char* field);

// Proves the account to the peer, by PAP (RFC 1334) or by CHAP with MD5 (RFC 1994). The peer is
// never authenticated.
class PppAuthentication {
 public:
  enum class Verdict { kPending, kAccepted, kRefused };

  PppAuthentication(PppLink& link, const PPPOE_CONFIG& account) : link_(link), account_(account) {}
  // However the negotiation ends, its copy of the account leaves no password in freed memory.
  ~PppAuthentication() { ForgetPassword(); }
  PppAuthentication(const PppAuthentication&) = delete;
  PppAuthentication& operator=(const PppAuthentication&) = delete;

  EFI_STATUS SendPapRequest();
  void ReceivePap(const PppPacket& packet);
  void ReceiveChap(const PppPacket& packet);

  Verdict verdict() const { return verdict_; }

  // CHAP may challenge again at any time, so this waits until the session ends.
  void ForgetPassword() { WipeMemory(account_.Login_Password, sizeof(account_.Login_Password)); }

 private:
  void AnswerChallenge(const PppPacket& challenge);

  PppLink& link_;
  PPPOE_CONFIG account_;
  Verdict verdict_ = Verdict::kPending;
};
