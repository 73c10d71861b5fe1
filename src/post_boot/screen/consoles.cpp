#include "post_boot/screen/consoles.h"

#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/platform_pointer.h"
#include "platform/uefi/console.h"
#include "post_boot/screen/post_screen.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/graphics_screen.h"

uint32_t gConsoleReadyMask = 0;

namespace {

constexpr uint32_t kPostScreenConsoles = kConsoleGraphics | kConsoleControl | kConsoleTextOutput;

struct CONSOLE_NOTIFY_RECORD {
  ConsoleBit bit;
  EFI_GUID protocol;
  ScopedEvent event = {};
  void* registration = nullptr;
};

CONSOLE_NOTIFY_RECORD gConsoleRecords[] = {
    {kConsoleGraphics, EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid},
    {kConsoleControl, EFI_CONSOLE_CONTROL_PROTOCOL::kGuid},
    {kConsoleTextInput, EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid},
    {kConsoleTextOutput, EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid},
    {kConsolePointer, PLATFORM_POINTER_PROTOCOL::kGuid},
};
ScopedEvent gGraphicsOutputNotify;

// It becomes gConsoleControl only when the POST screen is drawn.
EFI_CONSOLE_CONTROL_PROTOCOL* gArrivedConsoleControl = nullptr;
bool gPostScreenStarted = false;

// The console splitter offers a Graphics Output too, but has no device path.
EFI_HANDLE NextConsoleHandle(const CONSOLE_NOTIFY_RECORD& record) {
  while (EFI_HANDLE handle = NextNotifiedHandle(record.registration)) {
    if (record.bit != kConsoleGraphics || DevicePathOf(handle)) return handle;
  }
  return nullptr;
}

// Keys are read from the console-in handle, which some platforms leave unset at first.
void ProvideConsoleInHandle() {
  if (gST->ConsoleInHandle) return;
  gST->ConsoleInHandle = gST->ConsoleOutHandle;
  uint32_t crc = 0;
  gST->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gST, gST->Hdr.HeaderSize, &crc);
  gST->Hdr.CRC32 = crc;
}

void DrawPostScreen() {
  gConsoleControl = gArrivedConsoleControl;
  InitPostScreen();
}

void StartPostScreenOnce() {
  if (gPostScreenStarted) return;
  gPostScreenStarted = true;
  StartPostScreen();
}

void EFIAPI OnConsoleInstalled(EFI_EVENT, void* context) {
  if (gPostState >= PostState::kSetupEntered) return;
  const auto& record = *static_cast<CONSOLE_NOTIFY_RECORD*>(context);
  const EFI_HANDLE handle = NextConsoleHandle(record);
  if (!handle) return;

  if (record.bit == kConsoleGraphics) {
    gGraphicsOutput = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
  } else if (record.bit == kConsoleControl) {
    gArrivedConsoleControl = HandleProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>(handle);
  }
  if (gConsoleReadyMask & record.bit) return;
  if (record.bit == kConsoleTextInput) {
    if (!gST->ConIn) return;
    ProvideConsoleInHandle();
  }
  gConsoleReadyMask |= record.bit;

  if ((gConsoleReadyMask & kPostScreenConsoles) != kPostScreenConsoles) return;
  if (!gConsoleControl) DrawPostScreen();
  if (gST->ConIn) StartPostScreenOnce();
}

void EFIAPI OnGraphicsOutputInstalled(EFI_EVENT, void*) { LocateGraphicsOutput(); }

}  // namespace

EFI_STATUS RegisterConsoleNotifies() {
  // The one registration that must not fail goes first, so that a failure leaves nothing running.
  gGraphicsOutputNotify =
      ScopedEvent::OnProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid, OnGraphicsOutputInstalled);
  if (!gGraphicsOutputNotify) return EFI_OUT_OF_RESOURCES;

  for (CONSOLE_NOTIFY_RECORD& record : gConsoleRecords) {
    record.event =
        ScopedEvent::OnProtocol(record.protocol, OnConsoleInstalled, &record, &record.registration);
    if (record.event) gBS->SignalEvent(record.event.get());
  }
  gBS->SignalEvent(gGraphicsOutputNotify.get());
  return EFI_SUCCESS;
}

void EnsurePostScreen() {
  if (gPostScreenStarted) return;
  if (!gConsoleControl) DrawPostScreen();
  StartPostScreenOnce();
}
