// The platform's pointer: every mouse and tablet merged into one position in screen pixels.
#pragma once

#include "platform/uefi/base.h"

enum class PointerButtonCode : uint32_t {
  kNone = 0,
  kRight = 1,
  kMiddle = 4,
  kLeft = 6,
  kWheelUp = 7,
  kWheelDown = 10,
};

// What the driver passes to SetSpeed.
inline constexpr uint32_t kPointerNormalSpeed = 3;

enum class PointerMode : uint32_t { kSuspended = 0, kActive = 2 };

// The table is copied for the on-screen keyboard, so a provider must not find its state through the
// interface pointer.
struct PLATFORM_POINTER_PROTOCOL {
  static constexpr EFI_GUID kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  bool Present;
  // Takes in what the devices have reported since the last call.
  EFI_STATUS(EFIAPI* Poll)(PLATFORM_POINTER_PROTOCOL*);
  EFI_STATUS(EFIAPI* SetRange)
  (PLATFORM_POINTER_PROTOCOL*, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
  // Start and Stop attach to the devices and let go of them again.
  EFI_STATUS(EFIAPI* Start)(PLATFORM_POINTER_PROTOCOL*);
  EFI_STATUS(EFIAPI* Stop)(PLATFORM_POINTER_PROTOCOL*);
  void* Reserved5;
  EFI_STATUS(EFIAPI* GetPosition)
  (PLATFORM_POINTER_PROTOCOL*, uint32_t* x, uint32_t* y, uint32_t* z);
  void* Reserved7;
  EFI_STATUS(EFIAPI* SetSpeed)(PLATFORM_POINTER_PROTOCOL*, uint32_t speed);
  EFI_STATUS(EFIAPI* GetButtonCode)(PLATFORM_POINTER_PROTOCOL*, PointerButtonCode*);
  void* Reserved10[2];
  // Forgets held buttons and queued reports.
  EFI_STATUS(EFIAPI* Clear)(PLATFORM_POINTER_PROTOCOL*);
  void* Reserved13[3];
  EFI_STATUS(EFIAPI* SetMode)(PLATFORM_POINTER_PROTOCOL*, PointerMode);
  void* Reserved17[2];
  // While this is true the setup puts off its timed refreshes.
  bool(EFIAPI* IsBusy)(PLATFORM_POINTER_PROTOCOL*);
};
static_assert(offsetof(PLATFORM_POINTER_PROTOCOL, GetPosition) == 0x30);
static_assert(offsetof(PLATFORM_POINTER_PROTOCOL, GetButtonCode) == 0x48);
static_assert(offsetof(PLATFORM_POINTER_PROTOCOL, Clear) == 0x60);
static_assert(offsetof(PLATFORM_POINTER_PROTOCOL, SetMode) == 0x80);
static_assert(sizeof(PLATFORM_POINTER_PROTOCOL) == 0xA0);
