#include "toolkit/timing/deferred_call.h"

#include <utility>

#include "platform/heap_places.h"
#include "toolkit/core/widget.h"

CDeferredCallQueue& GetDeferredCallQueue() {
  static auto* const queue = [] {
    const ScopedKeptHeap kept_heap;  // Made once, kept for good.
    return new CDeferredCallQueue;
  }();
  return *queue;
}

CDeferredCall::CDeferredCall(CWidget* widget, std::function<void()> run)
    : widget_(widget), run_(std::move(run)), serial_(GetDeferredCallQueue().next_serial_++) {}

void CDeferredCall::Schedule() {
  if (!std::exchange(pending_, true)) GetDeferredCallQueue().pending_.emplace_back(this);
}

void CDeferredCall::Run() {
  pending_ = false;
  if (!widget_) return;
  const KeepAlive hold(widget_.get());
  run_();
}

void CDeferredCallQueue::RunPending() {
  while (!pending_.empty()) {
    uint64_t serial = next_serial_;
    while (const Ref<CDeferredCall> call = TakeNewestBefore(serial)) {
      serial = call->serial_;
      call->Run();
    }
  }
}

Ref<CDeferredCall> CDeferredCallQueue::TakeNewestBefore(uint64_t serial) {
  Ref<CDeferredCall>* newest = nullptr;
  for (Ref<CDeferredCall>& call : pending_) {
    if (call->serial_ < serial && (!newest || call->serial_ > (*newest)->serial_)) newest = &call;
  }
  if (!newest) return nullptr;
  std::swap(*newest, pending_.back());
  Ref<CDeferredCall> taken = std::move(pending_.back());
  pending_.pop_back();
  return taken;
}
