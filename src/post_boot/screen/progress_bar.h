// The progress bar that the platform can have drawn on the logo screen.
#pragma once

#include <cstddef>

struct PROGRESS_BAR_RECORD {
  size_t x = 0;
  size_t y = 0;
  size_t width = 0;  // A whole number of steps.
  size_t height = 0;
  size_t step = 0;
  size_t position = 0;  // The width filled so far.
  bool shown = false;   // Set when the logo screen comes up.
  bool active = false;
};

extern PROGRESS_BAR_RECORD gProgressBar;

// Starts an empty bar. `steps` must not be 0.
void StartPostProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps);

void AdvancePostProgressBar();
