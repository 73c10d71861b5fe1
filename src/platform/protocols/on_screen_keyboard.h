// The platform's on-screen keyboard. It draws through a graphics output and reads a pointer that
// its user lends it, and turns taps into keystrokes of the key-code protocol.
#pragma once

#include "platform/protocols/platform_pointer.h"
#include "platform/uefi/graphics.h"

enum class OnScreenKeyboardMode : uint32_t { kNone = 0, kDecimal = 1, kHexadecimal = 2, kText = 3 };

struct ON_SCREEN_KEYBOARD_PROTOCOL {
  static constexpr EFI_GUID kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  EFI_STATUS(EFIAPI* Start)(ON_SCREEN_KEYBOARD_PROTOCOL*);
  void* Reserved1[2];
  EFI_STATUS(EFIAPI* Show)(ON_SCREEN_KEYBOARD_PROTOCOL*);
  EFI_STATUS(EFIAPI* Hide)(ON_SCREEN_KEYBOARD_PROTOCOL*);
  void* Reserved5[2];
  EFI_STATUS(EFIAPI* SetInputMode)(ON_SCREEN_KEYBOARD_PROTOCOL*, OnScreenKeyboardMode);
  EFI_STATUS(EFIAPI* GetSize)(ON_SCREEN_KEYBOARD_PROTOCOL*, uint32_t* width, uint32_t* height);
  // Both take the row before the column.
  EFI_STATUS(EFIAPI* Move)(ON_SCREEN_KEYBOARD_PROTOCOL*, uint32_t reserved, uint32_t y, uint32_t x);
  EFI_STATUS(EFIAPI* GetPosition)
  (ON_SCREEN_KEYBOARD_PROTOCOL*, uint32_t reserved, uint32_t* y, uint32_t* x);
  // Null withdraws the table.
  EFI_STATUS(EFIAPI* SetPointer)(ON_SCREEN_KEYBOARD_PROTOCOL*, PLATFORM_POINTER_PROTOCOL*);
  bool Shown;
  EFI_STATUS(EFIAPI* Stop)(ON_SCREEN_KEYBOARD_PROTOCOL*);
  EFI_STATUS(EFIAPI* SetOutput)
  (ON_SCREEN_KEYBOARD_PROTOCOL*, EFI_GRAPHICS_OUTPUT_PROTOCOL*, bool use);
  void* Reserved15;
  // Draws the whole keyboard into *pixels, or points it at a picture of the keyboard's own.
  EFI_STATUS(EFIAPI* Paint)(ON_SCREEN_KEYBOARD_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL** pixels);
};
static_assert(offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, SetInputMode) == 0x38);
static_assert(offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, Shown) == 0x60);
static_assert(offsetof(ON_SCREEN_KEYBOARD_PROTOCOL, Paint) == 0x80);
