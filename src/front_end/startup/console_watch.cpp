#include "front_end/startup/console_watch.h"

#include <utility>

#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "toolkit/rendering/window_manager.h"

namespace {

// Kept after the watch ends: whoever still holds the stand-in is passed on to it.
EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* gConsole = nullptr;
EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL gWatchedConsole;
bool gConsoleWritten = false;
uint64_t gConsoleWrites = 0;

void NoteWrite() {
  gConsoleWritten = true;
  ++gConsoleWrites;
}

EFI_STATUS EFIAPI Reset(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, bool extended_verification) {
  NoteWrite();
  return gConsole->Reset(gConsole, extended_verification);
}

EFI_STATUS EFIAPI OutputString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, const char16_t* text) {
  NoteWrite();
  return gConsole->OutputString(gConsole, text);
}

EFI_STATUS EFIAPI TestString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, const char16_t* text) {
  return gConsole->TestString(gConsole, text);
}

EFI_STATUS EFIAPI QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, size_t mode, size_t* columns,
                            size_t* rows) {
  return gConsole->QueryMode(gConsole, mode, columns, rows);
}

EFI_STATUS EFIAPI SetMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, size_t mode) {
  NoteWrite();
  return gConsole->SetMode(gConsole, mode);
}

EFI_STATUS EFIAPI SetAttribute(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, size_t attribute) {
  return gConsole->SetAttribute(gConsole, attribute);
}

EFI_STATUS EFIAPI ClearScreen(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*) {
  NoteWrite();
  return gConsole->ClearScreen(gConsole);
}

EFI_STATUS EFIAPI SetCursorPosition(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, size_t column, size_t row) {
  return gConsole->SetCursorPosition(gConsole, column, row);
}

EFI_STATUS EFIAPI EnableCursor(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, bool visible) {
  return gConsole->EnableCursor(gConsole, visible);
}

void PutConsole(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console) {
  gST->ConOut = console;
  gST->Hdr.CRC32 = 0;
  uint32_t crc = 0;
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &crc);
  gST->Hdr.CRC32 = crc;
}

}  // namespace

ScopedConsoleWatch::ScopedConsoleWatch() {
  if (!gST->ConOut || gST->ConOut == &gWatchedConsole) return;
  gConsole = gST->ConOut;
  gWatchedConsole = {Reset,        OutputString, TestString,        QueryMode,    SetMode,
                     SetAttribute, ClearScreen,  SetCursorPosition, EnableCursor, gConsole->Mode};
  gConsoleWritten = false;
  PutConsole(&gWatchedConsole);
  installed_ = true;
}

ScopedConsoleWatch::~ScopedConsoleWatch() {
  if (installed_ && gST->ConOut == &gWatchedConsole) PutConsole(gConsole);
}

bool ConsoleWasWrittenTo() { return std::exchange(gConsoleWritten, false); }

uint64_t CountConsoleWrites() { return gConsoleWrites; }

void RedrawWholeScreen() {
  CWindowManager& screen = GetWindowManager();
  if (screen.GetRootWidget()) screen.InvalidateRect(screen.GetScreenRect());
}
