#pragma once

#include <functional>
#include <vector>

// What stands in for the front end above the toolkit. Each ToolkitTest starts with a fresh one.
struct FakeHost {
  std::function<void()> pending_work;       // Run, and cleared, in the next turn of the main loop.
  std::function<void()> on_invalid_number;  // Run in place of the message box.
  std::vector<void*> invalid_numbers;       // The callback user of each refused number.
  int line_limit_warnings = 0;
  int state_picture_refreshes = 0;
  bool wants_password_on_enter = false;
};

extern FakeHost gFakeHost;
