// Console output is slow, so the flush goes to some length to write little.

#include <algorithm>
#include <optional>

#include "platform/pool.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "setup_core/hii/string_width.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/text_layout.h"

namespace {

// Skipping this many cells or fewer costs more console calls than writing them again.
constexpr size_t kShortStretch = 10;

// Neighbouring cells of one row and one attribute.
struct Run {
  size_t start;  // cell index
  size_t length;
};

// The offsets into a run of the first and the last cell that must be written again.
struct Change {
  size_t first;
  size_t last;
};

size_t CellsOfGlyphAt(const SCREEN_BUFFER& buffer, size_t cell) {
  const char16_t character = buffer.characters[cell];
  return character != 0 && IsWideGlyph(character) ? 2 : 1;
}

// Texts come from other drivers and from variables. A control character among them would move the
// console's cursor, or begin a command on a serial terminal. A character that the font lacks takes
// no cell on some consoles, which would move the rest of its run.
char16_t Printable(char16_t character) {
  return character < u' ' || !HasGlyph(character) ? u' ' : character;
}

template <typename Cells>
bool CellsEqual(const Cells& a, const Cells& b, Run run) {
  return std::equal(a.data() + run.start, a.data() + run.start + run.length, b.data() + run.start);
}

class ConsoleFlush {
 public:
  // `line` has room for one row and a terminator.
  explicit ConsoleFlush(char16_t* line) : line_(line) {}

  void FlushRow(size_t row) {
    const Run whole{row * gScreenColumns, gScreenColumns};
    if (AttributesUnchanged(whole) && CharactersUnchanged(whole)) return;

    console_->EnableCursor(console_, false);
    console_->SetCursorPosition(console_, 0, row);
    cursor_ = cursor_ == whole.start ? cursor_ : std::nullopt;

    FindSecondHalves(whole);

    // The last cell is never written: the console would scroll.
    const size_t end = std::min(whole.start + whole.length, ScreenCellCount() - 1);
    for (size_t cell = whole.start; cell < end;) cell += FlushRun(RunAt(cell, end));
  }

 private:
  bool AttributesUnchanged(Run run) const {
    return CellsEqual(active_.attributes, shadow_.attributes, run);
  }

  bool CharactersUnchanged(Run run) const {
    return CellsEqual(active_.characters, shadow_.characters, run);
  }

  // A glyph that now begins in the middle of an old wide one must be written, whatever the cell
  // held, or half of that glyph would stay on the console.
  void FindSecondHalves(Run row) {
    second_halves_.fill(false);
    for (size_t column = 0; column + 1 < row.length; ++column) {
      if (CellsOfGlyphAt(shadow_, row.start + column) == 2) second_halves_[++column] = true;
    }
  }

  Run RunAt(size_t start, size_t row_end) const {
    size_t cell = start;
    while (cell < row_end && active_.attributes[cell] == active_.attributes[start]) {
      cell += CellsOfGlyphAt(active_, cell);
    }
    return {start, std::min(cell, row_end) - start};
  }

  // Writes or skips the run, or only its beginning. Returns the number of cells dealt with.
  size_t FlushRun(Run run) {
    // Unchanged cells are left alone even when others of the run change colour: the console may
    // show a picture behind blank ones.
    if (run.length > kShortStretch) {
      const std::optional<Change> change = FindChange(run);
      if (!change) return run.length;
      if (change->first > kShortStretch) return change->first;
      if (run.length - change->last > kShortStretch) {
        run.length = change->last + CellsOfGlyphAt(active_, run.start + change->last);
      }
    }
    Write(run);
    return run.length;
  }

  std::optional<Change> FindChange(Run run) const {
    std::optional<Change> change;
    for (size_t offset = 0; offset < run.length;) {
      const size_t cell = run.start + offset;
      if (active_.characters[cell] != shadow_.characters[cell] ||
          active_.attributes[cell] != shadow_.attributes[cell] ||
          second_halves_[cell % gScreenColumns]) {
        change = Change{change ? change->first : offset, offset};
      }
      offset += CellsOfGlyphAt(active_, cell);
    }
    return change;
  }

  void Write(Run run) {
    const size_t end = run.start + run.length;
    size_t glyphs = 0;
    for (size_t cell = run.start; cell < end;) {
      const size_t next = cell + CellsOfGlyphAt(active_, cell);
      // Half a wide glyph at the end of a row would wrap into the next.
      line_[glyphs++] = next <= end ? Printable(active_.characters[cell]) : u' ';
      cell = next;
    }
    line_[glyphs] = 0;

    if (attribute_ != active_.attributes[run.start]) {
      attribute_ = active_.attributes[run.start];
      console_->SetAttribute(console_, *attribute_);
    }
    if (cursor_ != run.start) {
      console_->SetCursorPosition(console_, run.start % gScreenColumns, run.start / gScreenColumns);
    }
    console_->OutputString(console_, line_);

    // Consoles disagree on how far a wide glyph moves the cursor.
    cursor_ = glyphs == run.length ? std::optional(end) : std::nullopt;
  }

  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* const console_ = gST->ConOut;
  const SCREEN_BUFFER& active_ = *gScreenBuffer;
  const SCREEN_BUFFER& shadow_ = *gShadowScreenBuffer;
  char16_t* const line_;
  std::array<bool, kMaxScreenColumns> second_halves_{};
  std::optional<uint8_t> attribute_;  // as last given to the console
  std::optional<size_t> cursor_;      // the cell after the last run written
};

void CopyRowsToShadow(size_t first, size_t last) {
  const size_t start = first * gScreenColumns;
  const size_t count = (last - first + 1) * gScreenColumns;
  std::copy_n(&gScreenBuffer->attributes[start], count, &gShadowScreenBuffer->attributes[start]);
  std::copy_n(&gScreenBuffer->characters[start], count, &gShadowScreenBuffer->characters[start]);
}

}  // namespace

void FlushScreenBuffer() {
  if (gDirtyRowFirst == kNoDirtyRow || gDirtyRowLast == kNoDirtyRow) return;
  if (!gST->ConOut || gDirtyRowFirst >= gScreenRows) return;
  const size_t first = std::min(gDirtyRowFirst, gDirtyRowLast);
  const size_t last = std::min(std::max(gDirtyRowFirst, gDirtyRowLast), gScreenRows - 1);

  const PoolPtr<char16_t> line(
      static_cast<char16_t*>(AllocateZeroPool((gScreenColumns + 1) * sizeof(char16_t))));
  if (!line) {
    // The rows stay dirty, so the next flush tries again.
    WriteScreenRows(first, last);
    return;
  }

  ConsoleFlush flush(line.get());
  for (size_t row = first; row <= last; ++row) flush.FlushRow(row);
  CopyRowsToShadow(first, last);
  gDirtyRowFirst = kNoDirtyRow;
  gDirtyRowLast = kNoDirtyRow;
}

void WriteScreenRows(size_t first, size_t last) {
  auto* console = gST->ConOut;
  if (!console) return;
  console->SetCursorPosition(console, 0, first);

  std::optional<uint8_t> attribute;
  const size_t end = std::min((last + 1) * gScreenColumns, ScreenCellCount());
  for (size_t cell = first * gScreenColumns; cell < end; ++cell) {
    if (attribute != gScreenBuffer->attributes[cell]) {
      attribute = gScreenBuffer->attributes[cell];
      console->SetAttribute(console, *attribute);
    }
    char16_t text[] = {Printable(gScreenBuffer->characters[cell]), 0};
    console->OutputString(console, text);
  }
}
