#pragma once

#include <array>
#include <cstdint>

#include "toolkit/input/event_loop.h"

class CAnimation;

// Advances the running animations, once in each turn of the event loop while there are any.
class CAnimationManager final : public INoticeHandler {
 public:
  // False when every slot holds another animation.
  bool Add(CAnimation* animation);
  void Remove(const CAnimation* animation);

  void OnNotice(Notice notice) override;

 private:
  // The slot is looked at again after each call to the sink, which may have emptied it.
  static void Advance(CAnimation* const& slot, uint64_t now_ms);

  std::array<CAnimation*, 400> slots_{};
};

CAnimationManager& GetAnimationManager();
