// The boot and driver options. The POST code loads and names them; the engine presents their
// orders as setup variables and saves them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct LEGACY_DEVICE_RECORD {
  uint16_t bbs_index = 0;
  std::u16string name;
};

struct BOOT_OPTION {
  static constexpr uint32_t kActive = 0x1;
  static constexpr uint32_t kHidden = 0x8;

  uint16_t number = 0;
  uint32_t attributes = 0;
  std::u16string name;
  std::vector<uint8_t> device_path;   // The whole device-path list.
  std::vector<uint8_t> load_options;  // The optional data after it.

  // For a legacy option: where its group lies in "LegacyDevOrder", and the group's devices.
  size_t group_offset = 0;
  std::vector<LEGACY_DEVICE_RECORD> devices;

  bool is_active() const { return (attributes & kActive) != 0; }
  bool is_hidden() const { return (attributes & kHidden) != 0; }
  // Whether the device path begins with a BBS node.
  bool is_legacy() const;
};

extern std::vector<BOOT_OPTION> gBootOptions;
extern std::vector<BOOT_OPTION> gDriverOptions;

// Numbers that no option uses. They stand for disabled entries in the cached orders; the legacy
// order uses the boot order's.
extern uint16_t gBootOrderDisabledMarker;
extern uint16_t gDriverOrderDisabledMarker;

// The legacy option whose devices the legacy-device rows show. It points into gBootOptions, and is
// stale once that table has changed; GetBootOverrideOption() checks.
extern BOOT_OPTION* gBootOverrideOption;

// gBootOverrideOption if it still points at one of the boot options. Otherwise clears it.
BOOT_OPTION* GetBootOverrideOption();

// The first option with that number, or null.
BOOT_OPTION* FindLoadOption(std::span<BOOT_OPTION> options, uint16_t number);
BOOT_OPTION* FindBootOption(uint16_t number);
BOOT_OPTION* FindDriverOption(uint16_t number);

// Between an order's bytes and its 16-bit entries.
std::vector<uint16_t> DecodeOrder(std::span<const uint8_t> bytes);
std::vector<uint8_t> EncodeOrder(std::span<const uint16_t> order);
