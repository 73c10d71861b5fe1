// "Setup", the board's main settings. The reserved bytes belong to other firmware components.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/base.h"

inline constexpr char16_t kSetupVariableName[] = u"Setup";
inline constexpr EFI_GUID kSetupVariableGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;

// How much of the platform is checked for errors during a fast boot.
enum class FastBootCheck : uint8_t { kFull = 0, kPartial = 1, kSkipped = 2 };

// The compatibility support module. Only the user's choice can be kAuto.
enum class CsmSupport : uint8_t { kAuto = 0, kEnabled = 1, kDisabled = 2 };

enum class BootDeviceControl : uint8_t { kUefiAndLegacy = 0, kLegacyOnly = 1, kUefiOnly = 2 };
enum class OptionRomPolicy : uint8_t { kIgnore = 0, kLegacyOnly = 5, kUefiOnly = 6 };
enum class VideoRomPolicy : uint8_t { kIgnore = 0, kUefiOnly = 1, kLegacyOnly = 2 };

// kCustom: the overclocking settings were changed by hand.
enum class TuningMode : uint8_t { kPowerSaving = 0, kNormal = 1, kPerformance = 2, kCustom = 3 };

// The one start-up notice that the user must acknowledge even during a fast boot.
inline constexpr uint8_t kStartupNoticeNeedsAnswer = 11;

// SHA-1, SHA-256, SHA-384, SHA-512 and SM3, in the order of their bits in the TPM's bitmaps.
inline constexpr size_t kPcrBankCount = 5;

// Flags are bytes, not bools: an operating system can write any value into them.
struct [[gnu::packed]] SETUP_VARIABLE {
  uint8_t reserved0[4];
  uint8_t fast_boot;
  FastBootCheck fast_boot_check;
  uint8_t reserved6[3];
  uint8_t tpm_enable;
  uint8_t tpm_pending_operation;
  uint8_t tpm_hardware;
  uint8_t tpm_enabled_state;
  uint8_t tpm_support;
  uint8_t tpm_active_state;
  uint8_t tpm_owned_state;
  uint8_t tpm_device_kind;
  uint8_t tpm_interface;
  uint8_t tpm_missing;  // a discrete TPM is selected, but none answers
  uint8_t tpm_error;
  uint8_t tpm2_device;
  uint8_t reserved21[4];
  uint8_t tpm_protocol_version;
  uint8_t reserved26[2];
  uint8_t pcr_bank_active[kPcrBankCount];     // each 0 or the bank's bit
  uint8_t pcr_bank_supported[kPcrBankCount];  // likewise, but SM3 is 0 or 1
  uint8_t reserved38[2];
  uint8_t discrete_tpm;
  uint8_t reserved41[204];
  uint8_t sata_disabled;  // 1 also takes the drive list off the easy-mode page
  uint8_t reserved246[109];
  uint8_t startup_notice;
  uint8_t startup_notice_pending;
  uint8_t reserved357[69];
  CsmSupport csm_choice;
  CsmSupport csm_support;  // what csm_choice came to at the last save
  uint8_t reserved428[4];
  BootDeviceControl boot_device_control;
  OptionRomPolicy network_rom_policy;  // the internet update needs kUefiOnly
  OptionRomPolicy storage_rom_policy;
  VideoRomPolicy video_rom_policy;
  OptionRomPolicy other_rom_policy;
  uint8_t reserved437[3];
  uint8_t start_in_easy_mode;
  TuningMode tuning_mode;
  uint8_t form_slides_disabled;
  uint8_t reserved443[2];
  uint8_t boot_menu_disabled;
  uint8_t reserved446[5];
  uint8_t show_key_hint;
  uint8_t reserved452[5];
  uint8_t hide_vendor_logo;
  uint8_t reserved458;
};
static_assert(sizeof(SETUP_VARIABLE) == 459);
static_assert(offsetof(SETUP_VARIABLE, tpm_enable) == 9);
static_assert(offsetof(SETUP_VARIABLE, tpm_missing) == 18);
static_assert(offsetof(SETUP_VARIABLE, pcr_bank_active) == 28);
static_assert(offsetof(SETUP_VARIABLE, discrete_tpm) == 40);
static_assert(offsetof(SETUP_VARIABLE, sata_disabled) == 245);
static_assert(offsetof(SETUP_VARIABLE, startup_notice) == 355);
static_assert(offsetof(SETUP_VARIABLE, csm_choice) == 426);
static_assert(offsetof(SETUP_VARIABLE, boot_device_control) == 432);
static_assert(offsetof(SETUP_VARIABLE, start_in_easy_mode) == 440);
static_assert(offsetof(SETUP_VARIABLE, boot_menu_disabled) == 445);
static_assert(offsetof(SETUP_VARIABLE, show_key_hint) == 451);
static_assert(offsetof(SETUP_VARIABLE, hide_vendor_logo) == 457);
