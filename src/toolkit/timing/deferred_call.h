#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "toolkit/core/ref.h"
#include "toolkit/core/weak_widget.h"

// A call on behalf of a widget that runs once at the end of the turn, however often it was
// scheduled. The widget is kept alive while it runs; after the widget's removal it no longer does.
class CDeferredCall final : public RefCounted {
 public:
  CDeferredCall(CWidget* widget, std::function<void()> run);

  void Schedule();
  // It will not run again.
  void Cancel() { widget_ = nullptr; }

 private:
  friend class CDeferredCallQueue;

  void Run();

  WeakWidget widget_;
  std::function<void()> run_;
  uint64_t serial_;
  bool pending_ = false;
};

class CDeferredCallQueue {
 public:
  // Runs the scheduled calls, the most recently created first, until none is left.
  void RunPending();

 private:
  friend class CDeferredCall;

  Ref<CDeferredCall> TakeNewestBefore(uint64_t serial);

  std::vector<Ref<CDeferredCall>> pending_;
  uint64_t next_serial_ = 0;
};

CDeferredCallQueue& GetDeferredCallQueue();
