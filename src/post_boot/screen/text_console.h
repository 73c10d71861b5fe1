// Small steps with the firmware's text console that the POST prompts and boxes share.
#pragma once

#include <cstddef>

struct TextGrid {
  size_t columns;
  size_t rows;

  bool operator==(const TextGrid&) const = default;
};

// The grid of the console's current mode; 80 x 24 when there is no console or it does not say.
TextGrid QueryConsoleGrid();

// Sets the grid that text is drawn in, cut to what the screen buffers hold.
void SetTextGrid(TextGrid grid);
void SetLargestTextGrid();

void SwitchConsoleToText();

// Empties the screen buffer and the display.
void BlankTextScreen();

// Empties the display to white on black, without the cursor. The next flush draws all of the screen
// buffer again.
void WipeConsole();
