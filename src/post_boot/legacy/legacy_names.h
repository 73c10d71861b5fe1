// The names of legacy boot devices.
#pragma once

#include <optional>
#include <string>

#include "post_boot/legacy/bbs_table.h"
#include "setup_core/boot/load_options.h"

// The device's own description or else its connection and type, and its size: 50 characters at
// most.
std::u16string NameLegacyDevice(const BbsTable& table, uint16_t bbs_index);

// The name of the device that heads the option's group; nothing when it has no valid group.
std::optional<std::u16string> GetLegacyDeviceName(const BOOT_OPTION& option);
