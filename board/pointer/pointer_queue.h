#pragma once

#include <vector>

#include "board/pointer/usb_pointer.h"
#include "platform/protocols/platform_pointer.h"

namespace board {

// Turns device reports into the states that a reader sees one by one. The reader only compares each
// state with the one before, so a quick click or a wheel notch needs a state for its start and one
// for its end, while movements may run together.
class PointerQueue {
 public:
  struct State {
    // Below kTabletExtent.
    int x = kTabletExtent / 2;
    int y = kTabletExtent / 2;
    PointerButtonCode code = PointerButtonCode::kNone;
  };

  // A mouse moves by `speed` steps for each of its counts.
  void Add(const PointerReport& report, int speed);

  // Makes the next state the current one. Returns false when there is none.
  bool Advance();

  // Drops the queue and releases the buttons.
  void Clear();

  const State& current() const { return current_; }
  bool empty() const { return queue_.empty(); }

 private:
  struct Entry {
    State state;
    bool is_movement;
  };

  void MoveTo(int x, int y);
  void SetCode(PointerButtonCode code);

  State current_;
  State newest_;
  std::vector<Entry> queue_;
};

}  // namespace board
