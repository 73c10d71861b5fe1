#pragma once

#include <string>
#include <vector>

#include "platform/uefi/console.h"
#include "simulator/devices/display.h"
#include "simulator/hii/font.h"

namespace sim {

// The text output, with modes 80x25 and 100x31. Tests read its cells: text is not drawn into the
// frame buffer, though clearing the console clears that too.
class TextConsole {
 public:
  struct Cell {
    char16_t character = u' ';  // 0 in the second cell of a wide character.
    uint8_t attribute = EFI_LIGHTGRAY;
  };

  TextConsole(EFI_SYSTEM_TABLE& system_table, Display& display, HiiFont& font);

  size_t columns() const { return columns_; }
  size_t rows() const { return cells_.size() / columns_; }
  const Cell& At(size_t column, size_t row) const { return cells_[row * columns_ + column]; }

  // In UTF-8, without trailing blanks.
  std::string Row(size_t row) const;
  std::string Text() const;
  bool Shows(std::string_view text) const { return Text().find(text) != std::string::npos; }

  // How many characters have been output.
  size_t written() const { return written_; }

 private:
  EFI_STATUS Reset(bool extended_verification);
  EFI_STATUS Output(const char16_t* text);
  EFI_STATUS QueryMode(size_t number, size_t* columns, size_t* rows);
  EFI_STATUS SetMode(size_t number);
  EFI_STATUS SetAttribute(size_t attribute);
  EFI_STATUS Clear();
  EFI_STATUS MoveCursor(size_t column, size_t row);
  EFI_STATUS EnableCursor(bool visible);
  void Put(char16_t character);
  void LineFeed();
  Cell Blank() const;

  Implemented<EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL> interface_{this};
  EFI_SIMPLE_TEXT_OUTPUT_MODE mode_{};
  Display& display_;
  HiiFont& font_;
  size_t columns_ = 0;
  std::vector<Cell> cells_;
  size_t written_ = 0;
};

}  // namespace sim
