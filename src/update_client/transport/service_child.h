#pragma once

#include <utility>

#include "platform/protocol.h"
#include "platform/uefi/network.h"
#include "update_client/transport/log.h"

// What ServiceChild logs: the failure of each step and, where not empty, the step before it.
struct ChildFailureTexts {
  const char* no_binding;
  const char* no_child;
  const char* not_opened;
  const char* locating = "";
  const char* creating = "";
  const char* opening = "";
  const char* not_closed = "gBS->CloseProtocol() = %r\n";
  const char* not_destroyed = "DestroyChild() = %r\n";
};

// A child of a network service, with its protocol open.
template <typename Protocol>
class ServiceChild {
 public:
  ServiceChild() = default;
  ServiceChild(const ServiceChild&) = delete;
  ~ServiceChild() { Close(); }

  // Leaves nothing behind when it fails.
  // `texts` must outlive the child.
  EFI_STATUS Open(EFI_HANDLE agent, EFI_HANDLE device, const ChildFailureTexts& texts) {
    Close();
    agent_ = agent;
    texts_ = &texts;
    LogStep(texts.locating);
    EFI_STATUS status = gBS->HandleProtocol(device, &Protocol::kServiceBindingGuid,
                                            reinterpret_cast<void**>(&binding_));
    if (LogFailure(status, texts.no_binding)) return status;

    LogStep(texts.creating);
    status = RequireResult(binding_->CreateChild(binding_, &handle_), handle_);
    if (LogFailure(status, texts.no_child)) return status;

    LogStep(texts.opening);
    status = RequireResult(
        gBS->OpenProtocol(handle_, &Protocol::kGuid, reinterpret_cast<void**>(&protocol_), agent,
                          handle_, EFI_OPEN_PROTOCOL_BY_DRIVER),
        protocol_);
    if (LogFailure(status, texts.not_opened)) Close();
    return status;
  }

  EFI_STATUS Close() {
    if (!handle_) return EFI_SUCCESS;
    if (std::exchange(protocol_, nullptr)) {
      LogFailure(gBS->CloseProtocol(handle_, &Protocol::kGuid, agent_, handle_),
                 texts_->not_closed);
    }
    DebugPrint("Debug: Destroy child\n");
    const EFI_STATUS status = binding_->DestroyChild(binding_, std::exchange(handle_, nullptr));
    if (!LogFailure(status, texts_->not_destroyed)) DebugPrint("Debug: Destroy child success\n");
    return status;
  }

  explicit operator bool() const { return protocol_ != nullptr; }
  Protocol* get() const { return protocol_; }
  Protocol* operator->() const { return protocol_; }
  uintptr_t handle_number() const { return reinterpret_cast<uintptr_t>(handle_); }

 private:
  static void LogStep(const char* text) {
    if (*text) DebugWrite(text);
  }

  // By reference: the call that gives `status` sets the result.
  template <typename T>
  static EFI_STATUS RequireResult(EFI_STATUS status, T* const& result) {
    return !EFI_ERROR(status) && !result ? EFI_LOAD_ERROR : status;
  }

  EFI_HANDLE agent_ = nullptr;
  const ChildFailureTexts* texts_ = nullptr;
  EFI_SERVICE_BINDING_PROTOCOL* binding_ = nullptr;
  EFI_HANDLE handle_ = nullptr;
  Protocol* protocol_ = nullptr;
};
