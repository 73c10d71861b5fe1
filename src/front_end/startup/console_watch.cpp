#include "front_end/startup/console_watch.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/key_code.h"
#include "platform/uefi/console.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/services.h"
#include "toolkit/input/event_loop.h"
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

// What drivers have drawn since the setup last painted the screen: a box over the setup's picture,
// or a screen of their own, which they begin by clearing.
enum class DriverDrawing { kNothing, kBox, kScreen };
DriverDrawing gDriverDrawing = DriverDrawing::kNothing;

// The text cells that the drivers' writes have covered since then, first and last included.
struct CellArea {
  size_t left = SIZE_MAX, top = SIZE_MAX, right = 0, bottom = 0;
  bool Empty() const { return left > right; }
  void Add(size_t column, size_t row) {
    left = std::min(left, column);
    top = std::min(top, row);
    right = std::max(right, column);
    bottom = std::max(bottom, row);
  }
};
CellArea gWritten;

EFI_SIMPLE_TEXT_INPUT_PROTOCOL* gConsoleIn = nullptr;
EFI_SIMPLE_TEXT_INPUT_PROTOCOL gWatchedConsoleIn;
EFI_EVENT gKeyOrTap = nullptr;  // While the watch lasts.
std::optional<EFI_INPUT_KEY> gTappedKey;
bool gLeftHeld = false;

EFI_STATUS EFIAPI Reset(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, bool extended_verification) {
  NoteWrite();
  return gConsole->Reset(gConsole, extended_verification);
}

// The columns and rows of the console's mode; none when it has no mode.
std::pair<size_t, size_t> ConsoleCells() {
  size_t columns = 0, rows = 0;
  if (!gConsole->Mode ||
      EFI_ERROR(gConsole->QueryMode(gConsole, gConsole->Mode->Mode, &columns, &rows)))
    return {0, 0};
  return {columns, rows};
}

// Follows the cursor through `text` as the console moves it, and notes each cell it writes.
void NoteCellsOf(const char16_t* text) {
  const size_t columns = ConsoleCells().first;
  if (!text || columns == 0) return;
  size_t column = static_cast<size_t>(std::max(gConsole->Mode->CursorColumn, 0));
  size_t row = static_cast<size_t>(std::max(gConsole->Mode->CursorRow, 0));
  for (; *text; ++text) {
    if (*text == CHAR_CARRIAGE_RETURN) {
      column = 0;
    } else if (*text == CHAR_LINEFEED) {
      ++row;
    } else if (*text == CHAR_BACKSPACE) {
      column = column > 0 ? column - 1 : 0;
    } else {
      gWritten.Add(column, row);
      if (++column < columns) continue;
      column = 0;
      ++row;
    }
  }
}

EFI_STATUS EFIAPI OutputString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, const char16_t* text) {
  NoteWrite();
  if (gDriverDrawing == DriverDrawing::kNothing) gDriverDrawing = DriverDrawing::kBox;
  NoteCellsOf(text);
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
  gDriverDrawing = DriverDrawing::kScreen;
  gWritten = {};
  return gConsole->ClearScreen(gConsole);
}

EFI_STATUS EFIAPI SetCursorPosition(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, size_t column, size_t row) {
  return gConsole->SetCursorPosition(gConsole, column, row);
}

EFI_STATUS EFIAPI EnableCursor(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL*, bool visible) {
  return gConsole->EnableCursor(gConsole, visible);
}

// The console's text cells are glyphs of 8 by 19 pixels, its rows and columns centred on the screen
// that the graphics output of the console's handle reports. That is the console's own idea of the
// screen: the setup sets its mode on the display beneath it, and the console goes on laying its
// text out for the mode it knew (100 x 31 on 800 x 600 at 0,5 while the screen is 1024 x 768).
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 19;

// Whether the pixel at `x`, `y` lies on the cells that the drivers wrote to.
bool IsOnWrittenCells(int x, int y) {
  const auto [columns, rows] = ConsoleCells();
  if (gWritten.Empty() || columns == 0) return false;
  auto* screen = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(gST->ConsoleOutHandle);
  if (!screen) screen = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!screen || !screen->Mode || !screen->Mode->Info) return false;
  const int width = static_cast<int>(screen->Mode->Info->HorizontalResolution);
  const int height = static_cast<int>(screen->Mode->Info->VerticalResolution);
  const int left = std::max(0, (width - static_cast<int>(columns) * kCellWidth) / 2);
  const int top = std::max(0, (height - static_cast<int>(rows) * kCellHeight) / 2);
  if (x < left || y < top) return false;
  const size_t column = static_cast<size_t>((x - left) / kCellWidth);
  const size_t row = static_cast<size_t>((y - top) / kCellHeight);
  return column >= gWritten.left && column <= gWritten.right && row >= gWritten.top &&
         row <= gWritten.bottom;
}

// A driver that waits for a key while its box is up has the pointer alone to answer it with: a
// tap on the box is Enter. A tap beside it is nothing, as some boxes take Enter for "yes, do it".
// The on-screen keyboard takes its own taps, so one on its keys types rather than answers. A
// driver's own screen has rows to choose from, and a tap there is no answer either. Reading the
// pointer also lets the on-screen keyboard type.
void WatchPointer() {
  IPointerDevice* pointer = GetEventLoop().GetPointerDevice();
  if (!pointer || gTappedKey) return;
  const std::optional<PointerState> state = pointer->ReadState();
  if (!state) return;
  const bool tapped = gLeftHeld && !state->left;
  gLeftHeld = state->left;
  if (tapped && gDriverDrawing == DriverDrawing::kBox && IsOnWrittenCells(state->x, state->y)) {
    gTappedKey = EFI_INPUT_KEY{.ScanCode = SCAN_NULL, .UnicodeChar = CHAR_CARRIAGE_RETURN};
  }
}

// The key-code protocol also has the on-screen keyboard's strokes.
KEY_CODE_PROTOCOL* KeyCodes() { return HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle); }

// The console's own check comes first: it takes no key, so a driver that waits here but reads
// from the console's handle still finds the key there. The key-code protocol's check moves the
// console's key into its own queue, and is asked only for the keys that the console lacks.
bool IsKeyPending() {
  if (!EFI_ERROR(gBS->CheckEvent(gConsoleIn->WaitForKey))) return true;
  KEY_CODE_PROTOCOL* keys = KeyCodes();
  return keys && !EFI_ERROR(gBS->CheckEvent(keys->WaitForKey));
}

void EFIAPI SignalKeyOrTap(EFI_EVENT event, void*) {
  if (!gTappedKey && !IsKeyPending()) WatchPointer();
  if (gTappedKey || IsKeyPending()) gBS->SignalEvent(event);
}

EFI_STATUS EFIAPI ResetInput(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, bool extended_verification) {
  gTappedKey.reset();
  if (KEY_CODE_PROTOCOL* keys = KeyCodes()) keys->Reset(keys, extended_verification);
  return gConsoleIn->Reset(gConsoleIn, extended_verification);
}

EFI_STATUS EFIAPI ReadKeyStroke(EFI_SIMPLE_TEXT_INPUT_PROTOCOL*, EFI_INPUT_KEY* key) {
  if (!key) return EFI_INVALID_PARAMETER;
  if (!gTappedKey) WatchPointer();
  if (gTappedKey) {
    *key = *std::exchange(gTappedKey, std::nullopt);
    gLeftHeld = false;
    return EFI_SUCCESS;
  }
  KEY_CODE_PROTOCOL* keys = KeyCodes();
  if (!keys) return gConsoleIn->ReadKeyStroke(gConsoleIn, key);
  KEY_CODE_DATA read{};
  for (EFI_STATUS status; !EFI_ERROR(status = keys->Read(keys, &read));) {
    const bool only_state = read.Key.ScanCode == SCAN_NULL && read.Key.UnicodeChar == 0;
    if (only_state) continue;
    *key = read.Key;
    gLeftHeld = false;
    return EFI_SUCCESS;
  }
  return EFI_NOT_READY;
}

void PutConsole(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console, EFI_SIMPLE_TEXT_INPUT_PROTOCOL* input) {
  gST->ConOut = console;
  gST->ConIn = input;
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
  gDriverDrawing = DriverDrawing::kNothing;
  gWritten = {};
  gConsoleIn = gST->ConIn;
  if (gConsoleIn) {
    gKeyOrTap = ScopedEvent::Create(EVT_NOTIFY_WAIT, TPL_CALLBACK, SignalKeyOrTap).Release();
  }
  if (gKeyOrTap) gWatchedConsoleIn = {ResetInput, ReadKeyStroke, gKeyOrTap};
  PutConsole(&gWatchedConsole, gKeyOrTap ? &gWatchedConsoleIn : gConsoleIn);
  installed_ = true;
}

ScopedConsoleWatch::~ScopedConsoleWatch() {
  if (!installed_ || gST->ConOut != &gWatchedConsole) return;
  PutConsole(gConsole, gConsoleIn);
  if (!gKeyOrTap) return;
  gBS->CloseEvent(std::exchange(gKeyOrTap, nullptr));
  // Whoever kept the stand-in waits on the console's own event from now on, not on a closed one.
  gWatchedConsoleIn.WaitForKey = gConsoleIn->WaitForKey;
}

ScopedOwnConsole::ScopedOwnConsole() {
  if (gST->ConOut != &gWatchedConsole) return;
  PutConsole(gConsole, gConsoleIn);
  lent_ = true;
}

ScopedOwnConsole::~ScopedOwnConsole() {
  if (!lent_) return;
  PutConsole(&gWatchedConsole, gKeyOrTap ? &gWatchedConsoleIn : gConsoleIn);
}

bool ConsoleWasWrittenTo() { return std::exchange(gConsoleWritten, false); }

uint64_t CountConsoleWrites() { return gConsoleWrites; }

void RedrawWholeScreen() {
  gDriverDrawing = DriverDrawing::kNothing;
  gWritten = {};
  CWindowManager& screen = GetWindowManager();
  if (screen.GetRootWidget()) screen.InvalidateRect(screen.GetScreenRect());
}
