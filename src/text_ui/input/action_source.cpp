#include "text_ui/input/action_source.h"

#include "setup_core/hooks/hooks.h"
#include "text_ui/input/key_input.h"

ACTION_OBJECT* gActionSource = nullptr;

namespace {

constexpr uint64_t kTickPeriod = 100 * kTimerMillisecond;

}  // namespace

ACTION_OBJECT::ACTION_OBJECT()
    : timer_(ScopedEvent::CreateTimerEvent(TimerPeriodic, kTickPeriod, OnTick, this)) {}

void EFIAPI ACTION_OBJECT::OnTick(EFI_EVENT, void* context) {
  auto* source = static_cast<ACTION_OBJECT*>(context);
  source->pending_ticks_ = source->pending_ticks_ + 1;
}

EFI_STATUS ACTION_OBJECT::GetAction() {
  if (!empty()) return EFI_SUCCESS;

  if (const uint32_t ticks = pending_ticks_; ticks != 0) {
    pending_ticks_ = 0;
    data_ = TimerTicks{ticks};
    return EFI_SUCCESS;
  }

  KEY_CODE_DATA key{};
  if (EFI_ERROR(ReadKeyWithTimeout(key))) return EFI_UNSUPPORTED;
  data_ = key;
  return EFI_SUCCESS;
}

KeyAction ACTION_OBJECT::KeyCommand() const {
  return key() ? RaiseMapKeyToActionHook(*key()) : KeyAction::kNone;
}

KeyAction ACTION_OBJECT::ClickCommand() const {
  return click() ? RaiseMapMouseToActionHook(click()) : KeyAction::kNone;
}

ScopedActionSource::ScopedActionSource() {
  if (!gActionSource) gActionSource = &own_.emplace();
  source_ = gActionSource;
}

ScopedActionSource::~ScopedActionSource() {
  if (own_) gActionSource = nullptr;
}
