// What the memory controller and the voltage regulators are using now, by the prompt's string id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The types of read-out.
inline constexpr uint8_t kReadoutChannelA = 0;
inline constexpr uint8_t kReadoutChannelB = 1;
inline constexpr uint8_t kReadoutVoltage = 255;

// The last type that the control shows: kReadoutChannelB for a timing, kReadoutVoltage for a
// voltage, nothing for any other control.
std::optional<uint8_t> IsDramTimingItem(uint16_t prompt_id);

std::u16string FormatDramTimingItem(uint16_t prompt_id, uint8_t type);
