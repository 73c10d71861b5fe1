#include "text_ui/screen/text_mode.h"

#include "platform/firmware_file.h"
#include "platform/uefi/services.h"
#include "setup_core/hooks/hooks.h"
#include "text_ui/host.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/attribute.h"
#include "text_ui/screen/graphics_screen.h"
#include "text_ui/screen/post_message_area.h"
#include "text_ui/screen/screen_buffer.h"
#include "text_ui/screen/screen_layout.h"
#include "text_ui/screen/text_layout.h"

namespace {

constexpr EFI_GUID kTextScreenLogoFile = "63819805-67BB-46EF-AA8D-1524A19A01E4"_guid;

constexpr size_t kCellPixelWidth = 8;
constexpr size_t kCellPixelHeight = 19;

void UseFallbackGrid() {
  gScreenRows = kFallbackScreenRows;
  gScreenColumns = kFallbackScreenColumns;
}

EFI_STATUS SetModeOfGridSize(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console) {
  for (int32_t mode = 0; mode < console->Mode->MaxMode; ++mode) {
    size_t columns = 0;
    size_t rows = 0;
    if (EFI_ERROR(console->QueryMode(console, mode, &columns, &rows))) continue;
    if (columns == gScreenColumns && rows == gScreenRows) return console->SetMode(console, mode);
  }
  return EFI_UNSUPPORTED;
}

void FitConsoleToGrid(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL* console) {
  size_t columns = 0;
  size_t rows = 0;
  if (EFI_ERROR(console->QueryMode(console, console->Mode->Mode, &columns, &rows))) {
    UseFallbackGrid();
  } else if (rows > gScreenRows && columns > gScreenColumns) {
    SetTextModeForScreenSize();
  }
}

// Draws the logo at the corner of the text grid, which the console centres on the display.
// Returns the text rows that it covers.
size_t DrawLogoAboveMessages() {
  if (!gGraphicsOutput) return 0;
  const auto image = ReadFirmwareFileSection(kTextScreenLogoFile);
  if (!image) return 0;

  const auto [width, height] = GetGraphicsResolution();
  const size_t drawn = text_host::DrawTextScreenLogo(
      *image, SaturatingSub(width, gScreenColumns * kCellPixelWidth) / 2,
      SaturatingSub(height, gScreenRows * kCellPixelHeight) / 2);
  text_host::InvalidateBootLogo();
  return (drawn + kCellPixelHeight - 1) / kCellPixelHeight;
}

}  // namespace

EFI_STATUS SetTextModeForScreenSize() {
  auto* console = gST->ConOut;
  if (!console) return EFI_SUCCESS;
  console->Reset(console, false);
  InvalidateShadowScreen();

  if (!EFI_ERROR(SetModeOfGridSize(console))) return EFI_SUCCESS;
  UseFallbackGrid();
  return console->SetMode(console, 0);
}

void SetScreenLayout() {
  SetTextModeForScreenSize();
  SelectLayoutForColumns(gScreenColumns);
}

void RedrawScreen() {
  auto* console = gST->ConOut;
  if (!console) return;

  const bool booting = gPostState > PostState::kInSetup;
  if (!booting) gPostState = PostState::kTextScreen;
  if (gConsoleControl) gConsoleControl->SetMode(gConsoleControl, EfiConsoleControlScreenText);
  FitConsoleToGrid(console);

  console->EnableCursor(console, false);
  console->SetAttribute(console, TextAttribute::kPlain);
  console->ClearScreen(console);
  if (booting) {
    InvalidateShadowScreen();
    text_host::InvalidateBootLogo();
    return;
  }

  NoteConsoleCleared();
  console->EnableCursor(console, false);
  MovePostMessageArea(DrawLogoAboveMessages());
  RaiseScreenRedrawnHook();
}
