#include "toolkit/keyboard/keyboard_bridge.h"

#include "platform/protocol.h"
#include "toolkit/core/root_control.h"
#include "toolkit/keyboard/external_image_view.h"
#include "toolkit/rendering/screen_blitter.h"
#include "toolkit/text/hint_popup.h"

namespace {

ON_SCREEN_KEYBOARD_PROTOCOL* gKeyboardProtocol = nullptr;
PLATFORM_POINTER_PROTOCOL* gRealPointer = nullptr;
EFI_GRAPHICS_OUTPUT_PROTOCOL gLentOutput;
PLATFORM_POINTER_PROTOCOL gLentPointer;
WeakWidget gKeyboardWindow;
bool gShownForField = false;
bool gOpenedByUser = false;

// Null before it is made, and after the scene has gone.
CExternalImageView* Window() {
  return gKeyboardWindow ? static_cast<CExternalImageView*>(gKeyboardWindow->GetDelegate())
                         : nullptr;
}

// The edges do not count, and nothing does while the window is being dragged.
bool IsOverKeys(int x, int y) {
  const CExternalImageView* window = Window();
  if (!window || window->GetDragToMove() || !IsOnScreenKeyboardShown()) return false;
  const PixelRect keys = window->GetKeyboardBounds();
  return x > keys.left && x < keys.right && y > keys.top && y < keys.bottom;
}

EFI_STATUS EFIAPI GetKeyboardPointerPosition(PLATFORM_POINTER_PROTOCOL*, uint32_t* x, uint32_t* y,
                                             uint32_t* z) {
  if (!gKeyboardProtocol) return EFI_SUCCESS;
  if (!gKeyboardProtocol->Shown) return EFI_UNSUPPORTED;
  gRealPointer->GetPosition(gRealPointer, x, y, z);
  if (IsOverKeys(*x, *y)) return EFI_SUCCESS;
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS EFIAPI GetKeyboardPointerState(PLATFORM_POINTER_PROTOCOL* self,
                                          PointerButtonCode* code) {
  if (!gKeyboardProtocol) return EFI_SUCCESS;
  uint32_t x = 0, y = 0, z = 0;
  const EFI_STATUS status = GetKeyboardPointerPosition(self, &x, &y, &z);
  if (status == EFI_SUCCESS) gRealPointer->GetButtonCode(gRealPointer, code);
  if (status == EFI_NOT_READY) *code = PointerButtonCode::kNone;
  return status;
}

EFI_STATUS EFIAPI PassQueryModeToGop(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode, size_t* size,
                                     EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output = GetScreenBlitter().GetOutput();
  return output->QueryMode(output, mode, size, info);
}

EFI_STATUS EFIAPI PassSetModeToGop(EFI_GRAPHICS_OUTPUT_PROTOCOL*, uint32_t mode) {
  EFI_GRAPHICS_OUTPUT_PROTOCOL* output = GetScreenBlitter().GetOutput();
  return output->SetMode(output, mode);
}

// Buffers are taken as tightly packed. Drawing from no buffer is how the keyboard takes its leave.
EFI_STATUS EFIAPI OnScreenKeyboardBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL*,
                                      EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                                      EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
                                      size_t source_y, size_t destination_x, size_t destination_y,
                                      size_t width, size_t height, size_t /*delta*/) {
  CExternalImageView* window = Window();
  if (!window) return EFI_OUT_OF_RESOURCES;
  auto* pixels = reinterpret_cast<uint32_t*>(buffer);
  if (operation == EfiBltVideoToBltBuffer && pixels) {
    window->CopyFromKeyboardWindow(pixels, PixelRect::FromSize(source_x, source_y, width, height));
  }
  if (operation == EfiBltBufferToVideo) {
    const bool visible = pixels != nullptr;
    if (gKeyboardWindow->IsVisible() != visible) gKeyboardWindow->SetVisible(visible);
    if (visible)
      window->CopyToKeyboardWindow(
          pixels, PixelRect::FromSize(destination_x, destination_y, width, height));
  }
  return EFI_SUCCESS;
}

EFI_STATUS StartKeyboard() {
  auto* keyboard = LocateProtocol<ON_SCREEN_KEYBOARD_PROTOCOL>();
  const EFI_GRAPHICS_OUTPUT_PROTOCOL* output = GetScreenBlitter().GetOutput();
  gRealPointer = LocateProtocol<PLATFORM_POINTER_PROTOCOL>();
  if (!keyboard || !output || !gRealPointer) return EFI_NOT_FOUND;

  gKeyboardProtocol = keyboard;
  gLentOutput = {PassQueryModeToGop, PassSetModeToGop, OnScreenKeyboardBlt, output->Mode};
  gLentPointer = *gRealPointer;
  gLentPointer.GetPosition = GetKeyboardPointerPosition;
  gLentPointer.GetButtonCode = GetKeyboardPointerState;
  keyboard->SetPointer(keyboard, &gLentPointer);
  keyboard->SetOutput(keyboard, &gLentOutput, true);
  keyboard->Start(keyboard);
  return EFI_SUCCESS;
}

bool CreateWindow() {
  const CRootControl* root = GetRootControl();
  if (!root) return false;
  gKeyboardWindow = CreateControl<CExternalImageView>(root->GetPageArea())->GetWidget();
  root->GetHint()->GetWidget()->BringToFront();
  return true;
}

void TakeKeyboardDown() {
  gKeyboardProtocol->Hide(gKeyboardProtocol);
  if (gKeyboardWindow) gKeyboardWindow->SendToBack();
}

}  // namespace

EFI_STATUS OpenOnScreenKeyboard() {
  if (!gKeyboardProtocol) {
    if (const EFI_STATUS status = StartKeyboard(); EFI_ERROR(status)) return status;
  }
  if (!Window() && !CreateWindow()) {
    CloseOnScreenKeyboard();
    return EFI_OUT_OF_RESOURCES;
  }
  Window()->SetKeyboard(gKeyboardProtocol);
  return EFI_SUCCESS;
}

void CloseOnScreenKeyboard() {
  if (!gKeyboardProtocol) return;
  gKeyboardProtocol->Hide(gKeyboardProtocol);
  gKeyboardProtocol->Stop(gKeyboardProtocol);
  gKeyboardProtocol->SetOutput(gKeyboardProtocol, nullptr, false);
  gKeyboardProtocol = nullptr;
  gShownForField = gOpenedByUser = false;
  if (Window()) Window()->SetKeyboard(nullptr);
}

void ShowOnScreenKeyboard() {
  if (!gKeyboardProtocol || !Window()) return;
  gKeyboardProtocol->Show(gKeyboardProtocol);
  gKeyboardWindow->SetVisible(true);
  gKeyboardWindow->BringToFront();
  Window()->Refresh();
}

bool IsOnScreenKeyboardShown() { return gKeyboardProtocol && gKeyboardProtocol->Shown; }

EFI_STATUS ToggleOnScreenKeyboard() {
  if (const EFI_STATUS status = OpenOnScreenKeyboard(); EFI_ERROR(status)) return status;
  gOpenedByUser = !gKeyboardProtocol->Shown;
  gShownForField = false;
  gOpenedByUser ? ShowOnScreenKeyboard() : TakeKeyboardDown();
  return EFI_SUCCESS;
}

EFI_STATUS ShowOnScreenKeyboardForInput(OnScreenKeyboardMode mode) {
  if (const EFI_STATUS status = OpenOnScreenKeyboard(); EFI_ERROR(status)) return status;
  if (mode == OnScreenKeyboardMode::kHexadecimal) mode = OnScreenKeyboardMode::kText;
  if (mode != OnScreenKeyboardMode::kNone) SetOnScreenKeyboardMode(mode);

  gShownForField = !gOpenedByUser;
  if (gOpenedByUser) {
    gKeyboardWindow->BringToFront();
  } else if (!gKeyboardProtocol->Shown) {
    ShowOnScreenKeyboard();
  }
  return EFI_SUCCESS;
}

void HideOnScreenKeyboard() {
  if (std::exchange(gShownForField, false)) TakeKeyboardDown();
  SetOnScreenKeyboardMode(OnScreenKeyboardMode::kNone);
}

bool DismissOnScreenKeyboard() {
  if (!IsOnScreenKeyboardShown()) return false;
  gOpenedByUser = gShownForField = false;
  TakeKeyboardDown();
  SetOnScreenKeyboardMode(OnScreenKeyboardMode::kNone);
  return true;
}

void SetOnScreenKeyboardMode(OnScreenKeyboardMode mode) {
  if (gKeyboardProtocol) gKeyboardProtocol->SetInputMode(gKeyboardProtocol, mode);
}

bool RoutePointerToOnScreenKeyboard(int x, int y) {
  if (!gKeyboardProtocol) return false;
  const bool over_keys = IsOverKeys(x, y);
  gKeyboardProtocol->SetPointer(gKeyboardProtocol, over_keys ? &gLentPointer : nullptr);
  return over_keys;
}

bool IsOnScreenKeyboardWindowPressed() { return Window() && Window()->IsPressed(); }
