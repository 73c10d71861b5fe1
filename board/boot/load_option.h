// The "Boot####" and "BootOrder" variables.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device_path.h"
#include "platform/variable.h"

namespace board {

struct LoadOption {
  std::u16string description;
  DevicePath path;  // Empty when the variable is malformed.
};

// The #### of a global variable named `prefix`####.
std::optional<uint16_t> OptionNumberOf(const NvramName& variable, std::u16string_view prefix);

std::map<uint16_t, LoadOption> ReadBootOptions();

// Writes an active option and puts it last in the boot order.
EFI_STATUS AppendBootOption(uint16_t number, const LoadOption& option);

// Also takes it out of the boot order.
void DeleteBootOption(uint16_t number);

}  // namespace board
