#pragma once

#include "platform/debug.h"
#include "platform/event.h"
#include "platform/hardware.h"
#include "platform/uefi/network.h"

// The token of one operation of the network stack, with the event that reports its end.
template <typename Token = EFI_COMPLETION_TOKEN>
class Completion {
 public:
  Completion() = default;
  Completion(const Completion&) = delete;

  EFI_STATUS CreateEvent() {
    event_ = ScopedEvent::Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnSignal, this);
    token_.Event = event_.get();
    return event_ ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  }

  // Only once the stack has given the token back.
  void CloseEvent() {
    event_.CloseEventAndClear();
    token_.Event = nullptr;
  }

  // The token, made ready for a new operation.
  Token* Begin() {
    done_ = false;
    token_.Status = EFI_NOT_READY;
    return &token_;
  }

  // Polls `protocol` until the operation has ended and returns its status. After EFI_TIMEOUT,
  // done() tells whether the stack still holds the token.
  template <typename Protocol>
  EFI_STATUS Await(Protocol* protocol, uint64_t time_limit) {
    if (done_) return token_.Status;
    volatile bool expired = false;
    const ScopedEvent timer = ScopedEvent::CreateTimerEvent(TimerRelative, time_limit, OnExpiry,
                                                            const_cast<bool*>(&expired));
    if (!timer) {
      DebugPrint("Create Time Event fail = %r\n", EFI_OUT_OF_RESOURCES);
      return EFI_OUT_OF_RESOURCES;
    }
    while (!done_ && !expired) {
      protocol->Poll(protocol);
      CpuPause();
    }
    return done_ ? token_.Status : EFI_TIMEOUT;
  }

  bool done() const { return done_; }
  Token& token() { return token_; }

 private:
  static void EFIAPI OnSignal(EFI_EVENT, void* self) {
    static_cast<Completion*>(self)->done_ = true;
  }
  static void EFIAPI OnExpiry(EFI_EVENT, void* expired) {
    *static_cast<volatile bool*>(expired) = true;
  }

  Token token_{};
  ScopedEvent event_;
  volatile bool done_ = false;
};
