#pragma once

// The image of the text screen. Everything is drawn into the active buffer; FlushScreenBuffer then
// sends the console what differs from the shadow buffer, which holds what the console shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/uefi/base.h"

constexpr size_t kMaxScreenRows = 31;
constexpr size_t kMaxScreenColumns = 100;
constexpr size_t kMaxScreenCells = kMaxScreenRows * kMaxScreenColumns;

// The grid that every console is assumed to manage.
constexpr size_t kFallbackScreenRows = 24;
constexpr size_t kFallbackScreenColumns = 80;

// A cell's index is row * gScreenColumns + column. A wide glyph is stored in its first cell.
struct SCREEN_BUFFER {
  enum class Tag : uint32_t {
    kNone = 0,
    kActive = 0x54434153,  // "SACT"
    kSaved = 0x56415353,   // "SSAV"
  };

  Tag tag;
  std::array<uint8_t, kMaxScreenCells> attributes;
  std::array<char16_t, kMaxScreenCells> characters;
};
static_assert(sizeof(SCREEN_BUFFER) == 9304);

using SavedScreen = std::unique_ptr<SCREEN_BUFFER>;

extern SCREEN_BUFFER* gScreenBuffer;
extern SCREEN_BUFFER* gShadowScreenBuffer;

// The grid in use, never larger than the buffers.
extern size_t gScreenRows;
extern size_t gScreenColumns;

// The rows that the next flush looks at, both included.
constexpr size_t kNoDirtyRow = 0xFFFF;
extern size_t gDirtyRowFirst;
extern size_t gDirtyRowLast;

// The number of cells of the grid in use.
size_t ScreenCellCount();

// Replaces both buffers by new ones, the active one blank. EFI_OUT_OF_RESOURCES leaves the old
// ones in place.
EFI_STATUS AllocateScreenBuffers();

// Blanks the active buffer.
void ResetScreenBuffer();

// Blanks the active buffer and the console and marks every row dirty. Does not flush.
void ClearScreen();

// Widens the dirty range. Drawing does not do this itself, so that text can be held back.
void MarkRowsDirty(size_t first, size_t last);
void MarkScreenDirty();

// Forgets what the console shows, so that dirty rows are written in full. Call it whenever the
// display is cleared or painted over behind the text screen's back.
void InvalidateShadowScreen();

// Notes that the console has just been cleared in the plain colours. Blank rows are then left
// alone, and with them any picture that is drawn there.
void NoteConsoleCleared();

// A copy of the active buffer; null when out of memory.
SavedScreen SaveScreenBuffer();

// Shows a saved screen again and frees the copy. Anything but a saved copy is left alone. Only the
// cells that differ from what the console shows are written.
void RestoreScreenBuffer(SavedScreen& copy);

// Brings the console's dirty rows up to date with as few calls as possible.
void FlushScreenBuffer();

// Writes the rows cell by cell: slow, but it needs no memory.
void WriteScreenRows(size_t first, size_t last);
