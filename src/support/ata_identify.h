// The words of a drive's ATA IDENTIFY data that the firmware looks at.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ata {

inline constexpr size_t kIdentifyWords = 256;
inline constexpr uint16_t kNotReported = 0xFFFF;

// Two characters in each word, the first in the high byte.
inline constexpr size_t kModelWord = 27;
inline constexpr size_t kModelWordCount = 20;

inline constexpr size_t kSataCapabilitiesWord = 76;
inline constexpr uint16_t kSataSpeeds = 0x0006;

inline constexpr size_t kSataFeaturesWord = 78;
inline constexpr uint16_t kSettingsPreservation = 0x0040;

inline constexpr size_t kSecurityStatusWord = 128;

}  // namespace ata
