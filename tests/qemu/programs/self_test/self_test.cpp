// Shows that the libraries and the board's input work inside the firmware. It draws a picture, then
// logs each key and pointer state. F1 and F2 crash it, F4 takes the machine over; Esc ends it.

#include <cstdlib>

#include "SkCanvas.h"
#include "SkCodec.h"
#include "SkData.h"
#include "SkStream.h"
#include "SkTypeface.h"
#include "platform/debug.h"
#include "platform/file.h"
#include "platform/firmware_file.h"
#include "platform/protocol.h"
#include "platform/protocols/key_code.h"
#include "platform/protocols/platform_pointer.h"
#include "platform/uefi/graphics.h"
#include "platform/uefi/image.h"
#include "platform/variable.h"
#include "platform/variables/setup.h"
#include "resources/builtin_font.h"

namespace {

constexpr EFI_GUID kBoardFontFile = "10131007-9EDD-469F-A07A-6D875C1FF85F"_guid;
constexpr uint64_t kLargestPicture = 1 << 20;
constexpr size_t kLargestMemoryMap = 64 * 1024;
constexpr uint8_t kHaltInstruction = 0xF4;
constexpr uintptr_t kNonCanonicalAddress = 0xDEAD'0000'0000'0000;

void DrawText(SkCanvas& canvas, ConstByteSpan font, std::string_view text, SkColor colour, int y) {
  SkPaint paint;
  paint.setTypeface(sk_sp<SkTypeface>(
      SkTypeface::CreateFromStream(new SkMemoryStream(font.data(), font.size(), true))));
  paint.setAntiAlias(true);
  paint.setTextSize(48);
  paint.setColor(colour);
  canvas.drawText(text.data(), text.size(), 20, y, paint);
}

void DrawPng(SkCanvas& canvas, EFI_HANDLE volume) {
  const auto png = ScopedFile::OpenVolume(volume).Open(u"picture.png").ReadAll(kLargestPicture);
  if (!png) return;
  const std::unique_ptr<SkCodec> codec(
      SkCodec::NewFromStream(new SkMemoryStream(png->data(), png->size())));
  if (!codec) return DebugPrint("self test: the PNG is refused\n");
  SkBitmap bitmap;
  bitmap.allocN32Pixels(codec->getInfo().width(), codec->getInfo().height());
  codec->getPixels(bitmap.info(), bitmap.getPixels(), bitmap.rowBytes());
  canvas.drawBitmap(bitmap, 20, 200);
}

void Draw(EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics, EFI_HANDLE volume) {
  SkBitmap screen;
  screen.allocN32Pixels(graphics->Mode->Info->HorizontalResolution,
                        graphics->Mode->Info->VerticalResolution);
  SkCanvas canvas(screen);
  canvas.clear(SkColorSetRGB(0x10, 0x20, 0x30));
  DrawText(canvas, BuiltinFont(), "Built-in font", SK_ColorRED, 70);
  DrawText(canvas, ReadFirmwareFileSection(kBoardFontFile).value_or(Bytes{}), "Привет ←↑→↓",
           SK_ColorBLUE, 160);
  DrawPng(canvas, volume);
  graphics->Blt(graphics, static_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(screen.getPixels()),
                EfiBltBufferToVideo, 0, 0, 0, 0, screen.width(), screen.height(), 0);
}

void LogPointer(PLATFORM_POINTER_PROTOCOL* pointer, std::string& last) {
  uint32_t x = 0;
  uint32_t y = 0;
  PointerButtonCode code{};
  pointer->Poll(pointer);
  pointer->GetPosition(pointer, &x, &y, nullptr);
  pointer->GetButtonCode(pointer, &code);
  const std::string line = Format("self test: pointer %d,%d button %d\n", x, y, code);
  if (line != last) DebugWrite(line);
  last = line;
}

[[gnu::noinline]] void Fault() { *reinterpret_cast<volatile int*>(kNonCanonicalAddress) = 1; }

// As an operating system does: ends boot services, reuses their memory and calls runtime services.
void TakeOverAndReset(EFI_HANDLE image) {
  const auto* board = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(
      HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)->ParentHandle);
  const ByteSpan board_memory(static_cast<uint8_t*>(board->ImageBase), board->ImageSize);
  Bytes map(kLargestMemoryMap);
  size_t key = 0;
  do {
    size_t size = map.size();
    size_t descriptor_size = 0;
    uint32_t version = 0;
    gBS->GetMemoryMap(&size, reinterpret_cast<EFI_MEMORY_DESCRIPTOR*>(map.data()), &key,
                      &descriptor_size, &version);
  } while (EFI_ERROR(gBS->ExitBootServices(image, key)));

  std::fill(board_memory.begin(), board_memory.end(), kHaltInstruction);
  WriteNvram(u"TakenOver", kSetupVariableGuid, kStoredRuntimeVariable, BytesOf(true));
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace

EFI_STATUS EFIAPI SelfTestEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  auto* graphics = LocateProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  auto* keys = HandleProtocol<KEY_CODE_PROTOCOL>(gST->ConsoleInHandle);
  auto* pointer = LocateProtocol<PLATFORM_POINTER_PROTOCOL>();
  pointer->SetRange(pointer, 0, 0, graphics->Mode->Info->HorizontalResolution,
                    graphics->Mode->Info->VerticalResolution);
  Draw(graphics, HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image)->DeviceHandle);
  DebugPrint("self test: ready\n");

  for (std::string last_pointer_line;;) {
    LogPointer(pointer, last_pointer_line);
    KEY_CODE_DATA stroke{};
    if (EFI_ERROR(keys->Read(keys, &stroke))) continue;
    DebugPrint("self test: key %X %X shift %X\n", stroke.Key.ScanCode, stroke.Key.UnicodeChar,
               stroke.KeyState.KeyShiftState & ~EFI_SHIFT_STATE_VALID);
    if (stroke.Key.ScanCode == SCAN_F1) Fault();
    if (stroke.Key.ScanCode == SCAN_F2) std::abort();
    if (stroke.Key.ScanCode == SCAN_F4) TakeOverAndReset(image);
    if (stroke.Key.ScanCode == SCAN_ESC) return EFI_SUCCESS;
  }
}
