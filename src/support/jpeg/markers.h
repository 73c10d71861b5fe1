#pragma once

#include <cstdint>

// The byte that follows kPrefix in a JPEG file says what comes next.
struct JpegMarker {
  static constexpr uint8_t kPrefix = 0xFF;
  static constexpr uint8_t kBaselineFrame = 0xC0;
  static constexpr uint8_t kHuffmanTables = 0xC4;
  static constexpr uint8_t kFirstRestart = 0xD0;
  static constexpr uint8_t kLastRestart = 0xD7;
  static constexpr uint8_t kStartOfImage = 0xD8;
  static constexpr uint8_t kEndOfImage = 0xD9;
  static constexpr uint8_t kStartOfScan = 0xDA;
  static constexpr uint8_t kQuantisationTables = 0xDB;
  static constexpr uint8_t kRestartInterval = 0xDD;
  static constexpr uint8_t kFirstApplication = 0xE0;
  static constexpr uint8_t kAdobeApplication = 0xEE;  // says how the colours were transformed
  static constexpr uint8_t kLastApplication = 0xEF;
  static constexpr uint8_t kComment = 0xFE;
};
