// The "Key####" variables: keys that boot an option straight from POST.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/protocols/key_code.h"
#include "platform/protocols/post_service.h"

struct HOT_KEY_BOOT_OPTION {
  POST_KEY key;
  uint16_t boot_option;
};

extern std::vector<HOT_KEY_BOOT_OPTION> gHotKeyBootOptions;

// Rebuilds the list, and announces in "BootOptionSupport" that hot keys work.
void LoadHotKeyBootOptions();

// Adds the variable's key if it is a whole key option whose checksum still fits its boot option.
void AddHotKeyBootOption(const std::u16string& name);

// The boot option of the first hot key that matches.
std::optional<uint16_t> FindHotKeyBootOption(const KEY_CODE_DATA& key);
