// The variables through which other drivers tell POST why this start-up is special.
#pragma once

#include <cstdint>

#include "platform/uefi/base.h"

enum class BootFlow : uint32_t {
  kNormal = 0,
  kError = 1,  // Setup must be entered and cannot be left.
  kRecovery = 2,
  kFirmwareUi = 4,  // The operating system asked for setup.
  kResume = 5,      // Boots at once, and keeps trying.
  kBootMenu = 6,
  kHandOver = 7,  // The platform's fast-boot driver starts the operating system.
  kSecurityPage = 9,
  kHotKeyBoot = 0xA,
  kProvidedImage = 0xB,
  kClaimedHotKey = 0x1005,
  kFirmwareUpdate = 0xA001,
  kPlatformSetup = 0xA002,
};

// A BootFlow, gone at the next reset.
inline constexpr char16_t kBootFlowName[] = u"BootFlow";
inline constexpr EFI_GUID kBootFlowGuid = "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid;

// A BootFlow that overrides "BootFlow" unless it is kNormal.
inline constexpr char16_t kTpmBootFlowName[] = u"TPMBootFlow";
inline constexpr EFI_GUID kTpmBootFlowGuid = "B6460A49-0AC1-484F-AE58-F16EB239DB3D"_guid;

// One byte; 1 opens the firmware updater.
inline constexpr char16_t kEnterUpdaterName[] = u"EnterLumoUpdate";
inline constexpr EFI_GUID kEnterUpdaterGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

inline constexpr char16_t kCmosFailFlagName[] = u"CMOSfailflag";
inline constexpr EFI_GUID kCmosFailFlagGuid = "C89DC9C7-5105-472C-A743-B1621E142B41"_guid;

struct CMOS_FAIL_FLAG {
  uint8_t reserved;
  uint8_t failed;  // Cleared once the start-up check has asked its question.
};
