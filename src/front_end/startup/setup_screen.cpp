/*
 * Brings up what pages need to be drawn and takes it away again, in two pairs of calls. Opening
 * and closing cover the whole life of the screen, the pointer and the root page. Taking down and
 * bringing back nest inside that, around a boot: they drop the widgets, pictures and fonts but
 * keep the graphics output, the pointer device and the root page's node, from which the scene is
 * shown again.
 */
#include "front_end/startup/setup_screen.h"

#include <optional>

#include "front_end/page_model/show_page.h"
#include "front_end/startup/pointer_device.h"
#include "platform/debug.h"
#include "platform/firmware_file.h"
#include "platform/heap_places.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/image_package.h"
#include "platform/uefi/graphics.h"
#include "resources/pages/root_page.h"
#include "resources/pages/styles.h"
#include "text_ui/screen/screen_buffer.h"
#include "toolkit/core/root_control.h"
#include "toolkit/core/screen_scale.h"
#include "toolkit/core/widget.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/keyboard/keyboard_bridge.h"
#include "toolkit/rendering/screen_blitter.h"
#include "toolkit/rendering/surface.h"
#include "toolkit/rendering/window_manager.h"
#include "toolkit/text/font.h"

namespace {

EFI_GRAPHICS_OUTPUT_PROTOCOL* gFrontEndGraphicsOutput = nullptr;
// Owns the root page from OpenSetupScreen to TearDownFrontEnd; BringBackSetupScreen shows this
// same node again.
NodePtr gRootPageNode;
bool keyboard_was_shown = false;
// Where the cursor stood when the scene was taken down; a new scene would have it in the middle.
std::optional<PixelPoint> cursor_was_at;

void LoadFrontEndFonts() {
  const ScopedKeptHeap kept_heap;  // The font library's modules outlive the screen.
  for (const EFI_GUID& id : {kMainFont, kSecondFont, kSmallPrintFont}) {
    // A font whose file is not found is skipped, and the screen opens without it.
    if (const std::optional<Bytes> file = ReadFirmwareFileSection(id)) LoadFont(id, *file);
  }
}

void LoadToolkitImages() {
  if (auto* images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>()) {
    images->LoadPackage(images, &kToolkitImagePackageGuid);
  }
}

void UnloadToolkitImages() {
  if (auto* images = LocateProtocol<IMAGE_PACKAGE_PROTOCOL>()) {
    images->UnloadPackage(images, &kToolkitImagePackageGuid);
  }
}

void ClearScreen(size_t width, size_t height) {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  gFrontEndGraphicsOutput->Blt(gFrontEndGraphicsOutput, &black, EfiBltVideoFill, 0, 0, 0, 0, width,
                               height, 0);
  // The fill went straight to the graphics output, so the shadow copy no longer matches what is
  // displayed.
  InvalidateShadowScreen();
}

// Also the way out when OpenSetupScreen gets no root control, at which point the root page's node
// is still null. Pages and widgets go before the node, pictures and fonts that they use.
void TearDownFrontEnd() {
  CloseOnScreenKeyboard();
  ForgetPages();
  DestroyRootControl();
  gRootPageNode = nullptr;
  if (CountLiveWidgets() == 0) ForgetImageCache();
  UnloadFonts();
  UnloadToolkitImages();
  ClosePointerDevice();
}

}  // namespace

EFI_STATUS OpenSetupScreen() {
  gFrontEndGraphicsOutput = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  if (!gFrontEndGraphicsOutput) return EFI_NOT_FOUND;
  // The mode is settled before the size is read, because the scale, the pointer's range and the
  // root control all follow from that size.
  SelectWidth1024Mode();
  CScreenBlitter& screen = GetScreenBlitter();
  screen.SetOutput(gFrontEndGraphicsOutput);
  // At 1024 pixels the horizontal scale is 1; at 1920 it is 1.875.
  gScaleX = static_cast<float>(screen.GetWidth()) / kDesignWidth;
  gScaleY = static_cast<float>(screen.GetHeight()) / kDesignHeight;
  if (!OpenPointerDevice(screen.GetWidth(), screen.GetHeight())) return EFI_NOT_FOUND;

  LoadToolkitImages();
  LoadFrontEndFonts();
  WarmDrawingLibrary();
  if (!CreateRootControl(screen.GetWidth(), screen.GetHeight())) {
    TearDownFrontEnd();
    return EFI_OUT_OF_RESOURCES;
  }
  gRootPageNode = BuildPage(root_page::kPage);
  ShowAsCurrentPage(gRootPageNode.get());
  return EFI_SUCCESS;
}

void CloseSetupScreen() {
  ClearScreen(GetScreenBlitter().GetWidth(), GetScreenBlitter().GetHeight());
  TearDownFrontEnd();
}

void TakeDownSetupScreen() {
  // Keyboard and cursor are asked for their state first, as the calls below destroy what would
  // answer.
  keyboard_was_shown = IsOnScreenKeyboardShown();
  const CWidget* cursor = GetWindowManager().GetCursorWidget();
  cursor_was_at = cursor ? std::optional(cursor->GetPosition()) : std::nullopt;
  CloseOnScreenKeyboard();
  ForgetShownPage();
  DestroyRootControl();
  // Only widgets point at the pictures.
  if (CountLiveWidgets() == 0) {
    ForgetImageCache();
  } else {
    DebugPrint("Setup: %u widgets outlive the screen, and the pictures with them\n",
               static_cast<unsigned>(CountLiveWidgets()));
  }
  UnloadToolkitImages();
  UnloadFonts();
}

EFI_STATUS BringBackSetupScreen() {
  LoadFrontEndFonts();
  LoadToolkitImages();
  const CScreenBlitter& screen = GetScreenBlitter();
  if (!CreateRootControl(screen.GetWidth(), screen.GetHeight())) return EFI_OUT_OF_RESOURCES;
  CWidget* cursor = GetWindowManager().GetCursorWidget();
  if (cursor && cursor_was_at) cursor->SetPosition(*cursor_was_at);
  ShowPage(gRootPageNode.get());
  // The take-down closed the keyboard, so toggling it here shows it.
  if (keyboard_was_shown) ToggleOnScreenKeyboard();
  return EFI_SUCCESS;
}

void SelectWidth1024Mode() {
  if (!gFrontEndGraphicsOutput) return;
  // There is no upper bound in the loop: QueryMode fails for a number past the last mode, and that
  // ends the search with the current mode kept.
  for (uint32_t mode = 0;; ++mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* queried = nullptr;
    if (EFI_ERROR(
            gFrontEndGraphicsOutput->QueryMode(gFrontEndGraphicsOutput, mode, &size, &queried)))
      return;
    // QueryMode allocates the description anew for each mode; the owner frees it on every way out
    // of the iteration.
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info(queried);
    // Only the width is compared, so the first match wins whatever its height.
    if (info->HorizontalResolution != static_cast<uint32_t>(kDesignWidth)) continue;
    // Setting a mode clears the screen, and may make the monitor lose the picture for a moment.
    if (mode != gFrontEndGraphicsOutput->Mode->Mode)
      gFrontEndGraphicsOutput->SetMode(gFrontEndGraphicsOutput, mode);
    return;
  }
}
