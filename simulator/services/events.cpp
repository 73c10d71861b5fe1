/*
 * Implements UEFI events, timers and task priorities on virtual time. Signalling marks an event
 * and, if it has a signal notification, queues its handle in a pending list; Dispatch then runs
 * queued notifications that outrank the current priority, highest first. Signalling, restoring a
 * priority, polling and expiring timers all end in Dispatch, so notifications run nested inside
 * those calls and may themselves create, signal or close events.
 */
#include "simulator/services/events.h"

#include <algorithm>

#include "simulator/core/fatal.h"

namespace sim {
namespace {

constexpr Duration kTimerUnit{100};
constexpr Duration kTimerTick = 10ms;
constexpr Duration kCheckCost = 100us;
constexpr Duration kWaitStep = 1ms;

}  // namespace

Events::Events(EFI_BOOT_SERVICES& table) {
  table.RaiseTPL = kService<&Events::RaiseTpl>;
  table.RestoreTPL = kService<&Events::RestoreTpl>;
  table.CreateEvent = kService<&Events::Create>;
  table.CreateEventEx = kService<&Events::CreateInGroup>;
  table.SetTimer = kService<&Events::SetTimer>;
  table.WaitForEvent = kService<&Events::WaitForAny>;
  table.SignalEvent = kService<&Events::Signal>;
  table.CheckEvent = kService<&Events::Check>;
  table.CloseEvent = kService<&Events::Close>;
  table.Stall = kService<&Events::Stall>;
}

// Without an armed timer this is Duration::max(), the value that stands for "never" in each
// event's deadline.
Duration Events::NextDeadline() const {
  Duration next = Duration::max();
  for (const auto& [handle, event] : events_) next = std::min(next, event.deadline);
  return next;
}

void Events::FireDueTimers() {
  const Duration now = Processor::Get().now();
  for (auto& [handle, event] : events_) {
    if (event.deadline > now) continue;
    // A periodic timer is rearmed from the present and not from its old deadline: due at 10 ms
    // with a period of 10 ms but fired at 13 ms, it is next due at 23 ms.
    event.deadline = event.period == Duration{} ? Duration::max() : now + event.period;
    MarkSignalled(handle, event);
  }
  // Notifications run only after the loop, because one that closes an event would otherwise erase
  // from the map being walked.
  Dispatch();
}

EFI_EVENT Events::CreateCondition(std::function<bool()> is_ready) {
  // The type stays 0, so the event has no notification and may be polled or waited for.
  return Add({.is_ready = std::move(is_ready)});
}

EFI_TPL Events::RaiseTpl(EFI_TPL tpl) {
  if (tpl < tpl_) Fatal("RaiseTPL to below the current priority");
  return std::exchange(tpl_, tpl);
}

void Events::RestoreTpl(EFI_TPL tpl) {
  if (tpl > tpl_) Fatal("RestoreTPL to above the current priority");
  tpl_ = tpl;
  // Notifications held back by the higher priority get their chance now.
  Dispatch();
}

EFI_STATUS Events::Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                          EFI_EVENT* handle) {
  const bool on_exit = type == EVT_SIGNAL_EXIT_BOOT_SERVICES;
  // An event of this type joins the exit group, so signalling any member of that group reaches it
  // too.
  return CreateInGroup(type, tpl, notify, context, on_exit ? &kExitBootServicesEventGuid : nullptr,
                       handle);
}

EFI_STATUS Events::CreateInGroup(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                                 const EFI_GUID* group, EFI_EVENT* handle) {
  // Either notification flag demands a function and a priority strictly between TPL_APPLICATION
  // and TPL_HIGH_LEVEL. Dispatch relies on this when it calls notify unchecked.
  const bool notifies = type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT);
  if (!handle || (notifies && (!notify || tpl <= TPL_APPLICATION || tpl >= TPL_HIGH_LEVEL)))
    return EFI_INVALID_PARAMETER;
  *handle = Add({type, tpl, notify, context, group ? std::optional(*group) : std::nullopt});
  return EFI_SUCCESS;
}

EFI_STATUS Events::SetTimer(EFI_EVENT handle, EFI_TIMER_DELAY kind, uint64_t units) {
  Event* event = Find(handle);
  if (!event || !(event->type & EVT_TIMER)) return EFI_INVALID_PARAMETER;
  // Delays come in units of 100 ns, so 50000 units are 5 ms; zero means one timer tick of 10 ms.
  const Duration delay = units == 0 ? kTimerTick : kTimerUnit * static_cast<int64_t>(units);
  event->period = kind == TimerPeriodic ? delay : Duration{};
  event->deadline = kind == TimerCancel ? Duration::max() : Processor::Get().now() + delay;
  return EFI_SUCCESS;
}

EFI_STATUS Events::WaitForAny(size_t count, EFI_EVENT* handles, size_t* index) {
  if (tpl_ != TPL_APPLICATION) return EFI_UNSUPPORTED;
  if (count == 0) return EFI_INVALID_PARAMETER;
  for (;; Processor::Get().Wait(kWaitStep)) {
    // The lowest index wins when several events are ready. An event that cannot be waited for also
    // ends the wait, with its index and the error.
    for (size_t i = 0; i < count; ++i) {
      const EFI_STATUS status = TakeSignal(handles[i]);
      if (status == EFI_NOT_READY) continue;
      if (index) *index = i;
      return status;
    }
  }
}

EFI_STATUS Events::Signal(EFI_EVENT handle) {
  Event* event = Find(handle);
  if (!event) return EFI_INVALID_PARAMETER;
  for (auto& [other_handle, other] : events_) {
    // An event without a group signals only itself; the check keeps it from matching all other
    // events that have none.
    if (&other == event || (event->group && other.group == event->group))
      MarkSignalled(other_handle, other);
  }
  Dispatch();
  return EFI_SUCCESS;
}

EFI_STATUS Events::Check(EFI_EVENT handle) {
  const EFI_STATUS status = TakeSignal(handle);
  // A failed check costs virtual time, so a loop that polls a timer event can reach its deadline.
  if (status == EFI_NOT_READY) Processor::Get().Wait(kCheckCost);
  return status;
}

EFI_STATUS Events::Close(EFI_EVENT handle) {
  if (!handle) return EFI_INVALID_PARAMETER;
  if (events_.erase(handle) == 0) Fatal("CloseEvent on an event that is not open");
  // Dispatch looks up every pending handle without a null check, so a closed event must leave the
  // queue as well.
  std::erase(pending_, handle);
  return EFI_SUCCESS;
}

EFI_STATUS Events::Stall(size_t microseconds) {
  Processor::Get().Wait(std::chrono::microseconds(microseconds));
  return EFI_SUCCESS;
}

Events::Event* Events::Find(EFI_EVENT handle) {
  const auto found = events_.find(handle);
  return found == events_.end() ? nullptr : &found->second;
}

EFI_EVENT Events::Add(Event event) {
  // Counting up before use means that no handle is null.
  return events_.emplace(reinterpret_cast<EFI_EVENT>(++last_handle_), std::move(event))
      .first->first;
}

EFI_STATUS Events::TakeSignal(EFI_EVENT handle) {
  Event* event = Find(handle);
  // An event whose notification runs on signal cannot be polled, as Dispatch clears its signal
  // itself.
  if (!event || (event->type & EVT_NOTIFY_SIGNAL)) return EFI_INVALID_PARAMETER;
  if (event->is_ready && event->is_ready()) return EFI_SUCCESS;
  if (!event->signalled && (event->type & EVT_NOTIFY_WAIT)) {
    // The notification may signal the event that is being polled. It is queued once at most, since
    // it can stay pending over several polls when the current priority holds it back.
    if (std::count(pending_.begin(), pending_.end(), handle) == 0) pending_.push_back(handle);
    Dispatch();
    // The notification may have closed the event, so the old pointer cannot be used again.
    event = Find(handle);
  }
  return event && std::exchange(event->signalled, false) ? EFI_SUCCESS : EFI_NOT_READY;
}

void Events::MarkSignalled(EFI_EVENT handle, Event& event) {
  // An event that is already signalled is not queued a second time.
  if (std::exchange(event.signalled, true)) return;
  if (event.type & EVT_NOTIFY_SIGNAL) pending_.push_back(handle);
}

void Events::Dispatch() {
  const EFI_TPL base = tpl_;
  while (!pending_.empty()) {
    // Among equal priorities max_element picks the first, so those run in the order they were
    // queued.
    const auto next =
        std::max_element(pending_.begin(), pending_.end(),
                         [&](EFI_EVENT a, EFI_EVENT b) { return Find(a)->tpl < Find(b)->tpl; });
    EFI_EVENT handle = *next;
    Event& event = *Find(handle);
    if (event.tpl <= base) return;
    pending_.erase(next);
    // Cleared before the call, so that the notification can signal its own event and have it
    // queued again.
    if (event.type & EVT_NOTIFY_SIGNAL) event.signalled = false;
    // While a notification runs at its own priority, a nested Dispatch lets through only higher
    // ones: from one at 8, an event at 16 runs at once, but another at 8 waits for this loop. The
    // event may be closed on return, so it is not touched afterwards.
    tpl_ = event.tpl;
    event.notify(handle, event.context);
    tpl_ = base;
  }
}

}  // namespace sim
