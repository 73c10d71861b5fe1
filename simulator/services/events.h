#pragma once

#include <deque>
#include <map>

#include "simulator/core/processor.h"

namespace sim {

// Events, timers and task priorities.
class Events : public SingleInstance<Events> {
 public:
  explicit Events(EFI_BOOT_SERVICES& table);

  Duration NextDeadline() const;
  void FireDueTimers();

  EFI_TPL tpl() const { return tpl_; }
  size_t open_count() const { return events_.size(); }

  // An event that a wait finds signalled whenever `is_ready` holds.
  EFI_EVENT CreateCondition(std::function<bool()> is_ready);

  // Does nothing for an event that has been closed.
  EFI_STATUS Signal(EFI_EVENT handle);

 private:
  struct Event {
    uint32_t type = 0;
    EFI_TPL tpl = 0;
    EFI_EVENT_NOTIFY notify = nullptr;
    void* context = nullptr;
    std::optional<EFI_GUID> group;
    std::function<bool()> is_ready;
    bool signalled = false;
    Duration deadline = Duration::max();
    Duration period{};
  };

  EFI_TPL RaiseTpl(EFI_TPL tpl);
  void RestoreTpl(EFI_TPL tpl);
  EFI_STATUS Create(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                    EFI_EVENT* handle);
  EFI_STATUS CreateInGroup(uint32_t type, EFI_TPL tpl, EFI_EVENT_NOTIFY notify, void* context,
                           const EFI_GUID* group, EFI_EVENT* handle);
  EFI_STATUS SetTimer(EFI_EVENT handle, EFI_TIMER_DELAY kind, uint64_t units);
  EFI_STATUS WaitForAny(size_t count, EFI_EVENT* handles, size_t* index);
  EFI_STATUS Check(EFI_EVENT handle);
  EFI_STATUS Close(EFI_EVENT handle);
  EFI_STATUS Stall(size_t microseconds);

  Event* Find(EFI_EVENT handle);
  EFI_EVENT Add(Event event);
  EFI_STATUS TakeSignal(EFI_EVENT handle);
  void MarkSignalled(EFI_EVENT handle, Event& event);
  void Dispatch();

  // Handles are never reused, so a stale one is always recognised.
  std::map<EFI_EVENT, Event> events_;
  uintptr_t last_handle_ = 0;
  std::deque<EFI_EVENT> pending_;
  EFI_TPL tpl_ = TPL_APPLICATION;
};

}  // namespace sim
