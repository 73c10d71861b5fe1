#include "text_ui/screen/screen_buffer.h"

#include <algorithm>
#include <new>

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "text_ui/screen/attribute.h"

SCREEN_BUFFER* gScreenBuffer = nullptr;
SCREEN_BUFFER* gShadowScreenBuffer = nullptr;
size_t gScreenRows = kMaxScreenRows;
size_t gScreenColumns = kMaxScreenColumns;
size_t gDirtyRowFirst = kNoDirtyRow;
size_t gDirtyRowLast = kNoDirtyRow;

namespace {

std::unique_ptr<SCREEN_BUFFER> NewScreenBuffer() {
  return std::unique_ptr<SCREEN_BUFFER>(new (std::nothrow) SCREEN_BUFFER());
}

void Blank(SCREEN_BUFFER& buffer) {
  buffer.attributes.fill(TextAttribute::kPlain);
  buffer.characters.fill(u' ');
}

}  // namespace

size_t ScreenCellCount() { return std::min(gScreenRows * gScreenColumns, kMaxScreenCells); }

EFI_STATUS AllocateScreenBuffers() {
  auto active = NewScreenBuffer();
  auto shadow = NewScreenBuffer();
  if (!active || !shadow) return EFI_OUT_OF_RESOURCES;

  delete gScreenBuffer;
  delete gShadowScreenBuffer;
  gScreenBuffer = active.release();
  gShadowScreenBuffer = shadow.release();
  gShadowScreenBuffer->tag = SCREEN_BUFFER::Tag::kActive;
  ResetScreenBuffer();
  return EFI_SUCCESS;
}

void ResetScreenBuffer() {
  gScreenBuffer->tag = SCREEN_BUFFER::Tag::kActive;
  Blank(*gScreenBuffer);
}

void ClearScreen() {
  ResetScreenBuffer();
  if (auto* console = gST->ConOut) {
    // A reset takes some consoles back to mode 0, which the grid would not fit.
    const int32_t mode = console->Mode->Mode;
    console->Reset(console, false);
    if (console->Mode->Mode != mode) console->SetMode(console, mode);
    console->SetAttribute(console, TextAttribute::kPlain);
    console->ClearScreen(console);
  }
  InvalidateShadowScreen();
  MarkScreenDirty();
}

void MarkRowsDirty(size_t first, size_t last) {
  gDirtyRowFirst = gDirtyRowFirst == kNoDirtyRow ? first : std::min(gDirtyRowFirst, first);
  gDirtyRowLast = gDirtyRowLast == kNoDirtyRow ? last : std::max(gDirtyRowLast, last);
}

void MarkScreenDirty() { MarkRowsDirty(0, gScreenRows - 1); }

void InvalidateShadowScreen() {
  if (!gShadowScreenBuffer) return;
  gShadowScreenBuffer->attributes.fill(0);
  gShadowScreenBuffer->characters.fill(0);
}

void NoteConsoleCleared() {
  if (gShadowScreenBuffer) Blank(*gShadowScreenBuffer);
}

SavedScreen SaveScreenBuffer() {
  SavedScreen copy = NewScreenBuffer();
  if (!copy) return nullptr;
  *copy = *gScreenBuffer;
  copy->tag = SCREEN_BUFFER::Tag::kSaved;
  return copy;
}

void RestoreScreenBuffer(SavedScreen& copy) {
  if (!copy || copy->tag != SCREEN_BUFFER::Tag::kSaved) return;
  *gScreenBuffer = *copy;
  gScreenBuffer->tag = SCREEN_BUFFER::Tag::kActive;
  copy.reset();
  // The shadow still holds what the console shows, so only the cells that the dialog covered are
  // written again. Blank cells over a picture, such as the text screen's logo, stay unwritten.
  MarkScreenDirty();
  FlushScreenBuffer();
}
