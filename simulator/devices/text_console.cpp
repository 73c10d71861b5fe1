/*
 * Implements Simple Text Output over a grid of character cells stored row by row. Output
 * interprets control characters and passes the rest to Put, which advances the cursor, wraps and
 * scrolls. SetMode gives the grid its size, and its row count follows from the number of cells and
 * columns_. The cursor stays inside the grid between calls, which the unchecked cell accesses rely
 * on.
 */
#include "simulator/devices/text_console.h"

#include "platform/protocol.h"
#include "support/text.h"

namespace sim {
namespace {

// Mode 1 is by definition 80x50, which the console does not offer.
constexpr Resolution kModes[] = {{80, 25}, {0, 0}, {100, 31}};

}  // namespace

TextConsole::TextConsole(EFI_SYSTEM_TABLE& system_table, Display& display, HiiFont& font)
    : display_(display), font_(font) {
  interface_.Reset = kMethod<&TextConsole::Reset>;
  interface_.OutputString = kMethod<&TextConsole::Output>;
  interface_.TestString = kSucceeds;
  interface_.QueryMode = kMethod<&TextConsole::QueryMode>;
  interface_.SetMode = kMethod<&TextConsole::SetMode>;
  interface_.SetAttribute = kMethod<&TextConsole::SetAttribute>;
  interface_.ClearScreen = kMethod<&TextConsole::Clear>;
  interface_.SetCursorPosition = kMethod<&TextConsole::MoveCursor>;
  interface_.EnableCursor = kMethod<&TextConsole::EnableCursor>;
  interface_.Mode = &mode_;
  mode_.MaxMode = std::size(kModes);
  // Must come before the console is published: it selects mode 0, and until then columns_ is 0, by
  // which rows() would divide.
  Reset(false);
  system_table.ConOut = system_table.StdErr = interface_.get();
  InstallProtocol(system_table.ConsoleOutHandle, interface_.get());
  // On the same handle, so that code which looks for the display's protocol on the console's
  // handle finds it.
  InstallProtocol(system_table.ConsoleOutHandle, display.protocol());
  system_table.StandardErrorHandle = system_table.ConsoleOutHandle;
}

std::string TextConsole::Row(size_t row) const {
  std::u16string text;
  for (size_t column = 0; column < columns_; ++column) {
    // Skips the 0 in the second cell of a wide character, which would otherwise end up in the
    // text.
    if (const char16_t character = At(column, row).character) text += character;
  }
  // In a blank row the search gives npos, and npos + 1 is 0, so everything is erased.
  return ToUtf8(text.erase(text.find_last_not_of(u' ') + 1));
}

std::string TextConsole::Text() const {
  std::string text;
  for (size_t row = 0; row < rows(); ++row) text += Row(row) + '\n';
  return text;
}

EFI_STATUS TextConsole::Reset(bool) {
  mode_.Attribute = EFI_LIGHTGRAY;
  return SetMode(0);
}

// Control characters count towards written_ too. A wide or narrow switch lasts beyond the end of
// the string, as it is kept in the mode's attribute.
EFI_STATUS TextConsole::Output(const char16_t* text) {
  for (; *text; ++text, ++written_) {
    if (*text == CHAR_LINEFEED) {
      LineFeed();
    } else if (*text == CHAR_CARRIAGE_RETURN) {
      mode_.CursorColumn = 0;
    } else if (*text == CHAR_BACKSPACE) {
      // Stops at the left edge instead of going back to the previous row, and blanks the cell it
      // lands on.
      mode_.CursorColumn = std::max(mode_.CursorColumn - 1, 0);
      cells_[mode_.CursorRow * columns_ + mode_.CursorColumn] = Blank();
    } else if (*text == WIDE_CHAR) {
      mode_.Attribute |= EFI_WIDE_ATTRIBUTE;
    } else if (*text == NARROW_CHAR) {
      mode_.Attribute &= ~EFI_WIDE_ATTRIBUTE;
    } else {
      Put(*text);
      if (font_.WidthOf(*text) > EFI_GLYPH_WIDTH) Put(0);
    }
  }
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::QueryMode(size_t number, size_t* columns, size_t* rows) {
  if (number >= std::size(kModes) || kModes[number].width == 0) return EFI_UNSUPPORTED;
  *columns = kModes[number].width;
  *rows = kModes[number].height;
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::SetMode(size_t number) {
  size_t rows = 0;
  // QueryMode leaves columns_ alone when it fails, so a refused mode changes nothing.
  if (EFI_ERROR(QueryMode(number, &columns_, &rows))) return EFI_UNSUPPORTED;
  mode_.Mode = static_cast<int32_t>(number);
  // The new size has to be in place before Clear, which refills as many cells as there are and
  // checks the cursor against them.
  cells_.resize(columns_ * rows);
  return Clear();
}

EFI_STATUS TextConsole::SetAttribute(size_t attribute) {
  // Colours lie below the wide bit, so setting them also ends wide output.
  if (attribute >= EFI_WIDE_ATTRIBUTE) return EFI_UNSUPPORTED;
  mode_.Attribute = static_cast<int32_t>(attribute);
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::Clear() {
  cells_.assign(cells_.size(), Blank());
  display_.Clear();
  return MoveCursor(0, 0);
}

EFI_STATUS TextConsole::MoveCursor(size_t column, size_t row) {
  if (column >= columns_ || row >= rows()) return EFI_UNSUPPORTED;
  mode_.CursorColumn = static_cast<int32_t>(column);
  mode_.CursorRow = static_cast<int32_t>(row);
  return EFI_SUCCESS;
}

EFI_STATUS TextConsole::EnableCursor(bool visible) {
  mode_.CursorVisible = visible;
  return EFI_SUCCESS;
}

void TextConsole::Put(char16_t character) {
  cells_[mode_.CursorRow * columns_ + mode_.CursorColumn] = {character, Blank().attribute};
  // Wraps at once: after a character in column 79 of 80, the cursor is in column 0 of the next
  // row.
  if (static_cast<size_t>(++mode_.CursorColumn) < columns_) return;
  mode_.CursorColumn = 0;
  LineFeed();
}

void TextConsole::LineFeed() {
  if (static_cast<size_t>(mode_.CursorRow) + 1 < rows()) {
    ++mode_.CursorRow;
    return;
  }
  // On the last row the text scrolls instead: the top row goes and a blank one follows at the end.
  // The cell count and the cursor's row stay the same.
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<ptrdiff_t>(columns_));
  cells_.insert(cells_.end(), columns_, Blank());
}

// Takes the current colours, so cleared and scrolled-in cells get the background in force at that
// moment.
TextConsole::Cell TextConsole::Blank() const {
  return {u' ', static_cast<uint8_t>(mode_.Attribute & ~EFI_WIDE_ATTRIBUTE)};
}

}  // namespace sim
