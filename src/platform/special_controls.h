// Controls that do more than change a value. The setup data marks one by enclosing it in a
// suppress-if that compares a question of a special variable with a key; the record that the
// setup data holds for that variable's GUID says what the control does.
#pragma once

#include <cstdint>

// As a key: the control stands for a list, and is repeated once for each entry with the entry's
// number as its key. The first 16 bits of the special variable count the entries.
inline constexpr uint16_t kDynamicListKey = 0xFFFF;
inline constexpr uint16_t kNoSpecialKey = 0xFFFE;

// The flags of a special-control record.
inline constexpr uint8_t kSpecialTyped = 0x01;         // SpecialControlType decides
inline constexpr uint8_t kSpecialFirmwareFile = 0x02;  // boots the firmware file named by the GUID
inline constexpr uint8_t kSpecialFilePaths = 0x04;     // boots the first of the paths that starts
inline constexpr uint8_t kSpecialNotifyFirst = 0x08;   // calls the driver before a list is expanded

enum class SpecialControlType : uint32_t {
  kNone = 0,
  kBootOption = 1,   // a reference boots a boot-menu item; a one-of is a row of the boot order
  kFunction = 2,     // the key is a SpecialFunction
  kCallback = 3,     // hands the key to the form set's driver
  kPageList = 4,     // references to the pages that setup variable 4 lists
  kLanguage = 5,     // a single one-of that offers the platform's languages
  kLegacyOrder = 7,  // a reference selects a legacy group; a one-of is a row of that group's order
  kHddSecurity = 8,  // references to the drives with ATA security
  kDynamicFormSet = 9,  // references to the form sets that have no prebuilt pages
  // A single one-of that keeps its own first choice and then offers every option for deletion.
  kDeleteBootOption = 10,
  kDeleteDriverOption = 11,
  kDriverHealth = 16,      // references to the drivers that report their health
  kControllerHealth = 17,  // references to the controllers of the selected driver
  kDriverOption = 18,      // rows of the driver order
};

enum class SpecialFunction : uint8_t {
  kSaveAndExit = 1,
  kExitWithoutSaving = 2,
  kSaveChanges = 3,
  kLoadPreviousValues = 4,
  kLoadOptimizedDefaults = 5,
  kSaveUserDefaults = 6,
  kRestoreUserDefaults = 7,
  kSaveAndReset = 9,  // lists the changes first
  kResetWithoutSaving = 10,
  kFirmwareUpdater = 39,
};
