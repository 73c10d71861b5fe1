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
  // The list is made with room for the calls of a busy turn: one that grew while the setup's
  // screen is shown would leave its storage among the screen's blocks, where it stays.
  CDeferredCallQueue() { pending_.reserve(kRoomForPending); }

  // Runs the scheduled calls, the most recently created first, until none is left.
  void RunPending();

 private:
  friend class CDeferredCall;

  static constexpr size_t kRoomForPending = 1024;

  Ref<CDeferredCall> TakeNewestBefore(uint64_t serial);

  std::vector<Ref<CDeferredCall>> pending_;
  uint64_t next_serial_ = 0;
};

CDeferredCallQueue& GetDeferredCallQueue();
