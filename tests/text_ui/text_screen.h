#pragma once

#include <gmock/gmock.h>

#include <string>

#include "simulator/firmware.h"
#include "tests/text_ui/fake_host.h"

using sim::Key;
using namespace std::chrono_literals;

// A blank 100 x 31 text screen, with the driver's strings, a keyboard and the wide glyph "日".
class TextScreen : public testing::Test, public sim::Firmware {
 protected:
  TextScreen();

  // A new string of the driver's package.
  static uint16_t AddString(std::u16string_view text);

  // What the console shows in that many cells, without trailing blanks.
  std::string TextAt(size_t column, size_t row, size_t cells);
  uint8_t ColorsAt(size_t column, size_t row) { return console().At(column, row).attribute; }
  bool Shows(std::string_view text) { return console().Shows(text); }

  // Starts code that waits for keys, and gives it the time to draw.
  void Show(std::function<void()> dialog);
  bool finished() const { return state() == sim::RunState::kIdle; }

  FakeHost host_;
};
