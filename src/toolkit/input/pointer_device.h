#pragma once

#include <optional>

struct PointerState {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool third = false;
  bool wheel_up = false;
  bool wheel_down = false;
};

// Where the event loop gets the pointer from.
class IPointerDevice {
 public:
  // Nothing when the state has not changed since the last read.
  virtual std::optional<PointerState> ReadState() = 0;
  // Called at the end of each turn of the main loop.
  virtual void OnTurn() {}

 protected:
  ~IPointerDevice() = default;
};
