#include "platform/event.h"

ScopedEvent& ScopedEvent::operator=(ScopedEvent&& other) noexcept {
  EFI_EVENT taken = other.Release();
  CloseEventAndClear();
  event_ = taken;
  return *this;
}

ScopedEvent ScopedEvent::Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify,
                                void* context) {
  EFI_EVENT event = nullptr;
  if (EFI_ERROR(gBS->CreateEvent(type, tpl, notify, context, &event))) return {};
  return ScopedEvent(event);
}

ScopedEvent ScopedEvent::CreateTimerEvent(EFI_TIMER_DELAY kind, uint64_t units,
                                          EFI_EVENT_NOTIFY notify, void* context) {
  ScopedEvent timer =
      Create(EVT_TIMER | (notify ? EVT_NOTIFY_SIGNAL : 0), TPL_CALLBACK, notify, context);
  if (EFI_ERROR(timer.SetTimer(kind, units))) return {};
  return timer;
}

ScopedEvent ScopedEvent::OnGroup(const EFI_GUID& group, EFI_EVENT_NOTIFY notify, void* context) {
  EFI_EVENT event = nullptr;
  if (EFI_ERROR(
          gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, notify, context, &group, &event))) {
    return {};
  }
  return ScopedEvent(event);
}

ScopedEvent ScopedEvent::OnProtocol(const EFI_GUID& protocol, EFI_EVENT_NOTIFY notify,
                                    void* context, void** registration) {
  void* unwanted = nullptr;
  if (!registration) registration = &unwanted;
  ScopedEvent event = Create(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, notify, context);
  if (!event || EFI_ERROR(gBS->RegisterProtocolNotify(&protocol, event.get(), registration)))
    return {};
  return event;
}

EFI_STATUS ScopedEvent::SetTimer(EFI_TIMER_DELAY kind, uint64_t units) const {
  return event_ ? gBS->SetTimer(event_, kind, units) : EFI_INVALID_PARAMETER;
}

bool ScopedEvent::IsSignalled() const { return event_ && gBS->CheckEvent(event_) == EFI_SUCCESS; }

void ScopedEvent::CloseEventAndClear() {
  if (event_) gBS->CloseEvent(Release());
}

namespace {

void EFIAPI DoNothing(EFI_EVENT, void*) {}

}  // namespace

EFI_STATUS SignalEventGroup(const EFI_GUID& group) {
  const ScopedEvent member = ScopedEvent::OnGroup(group, DoNothing);
  return member ? gBS->SignalEvent(member.get()) : EFI_OUT_OF_RESOURCES;
}
