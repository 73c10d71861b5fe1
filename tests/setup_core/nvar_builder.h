// Hand-made records of an "NVAR" store, for a variable named "Setup".
#pragma once

#include <numeric>

#include "tests/setup_core/ifr_builder.h"

namespace nvar {

inline constexpr EFI_GUID kGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
inline constexpr uint8_t kNamed = 0x82;
inline constexpr uint8_t kDataOnly = 0x88;
inline constexpr uint8_t kWideNameAndGuid = 0x84;
inline constexpr uint32_t kLast = 0xFFFFFF;

inline Bytes Record(uint8_t flags, const Bytes& body, bool chained = false) {
  const uint32_t size = 10 + body.size();
  ByteWriter out;
  out.Append(ElementBytes(std::string_view("NVAR"))).Le16(size);
  return out.Le32((chained ? size : kLast) | uint32_t{flags} << 24).Append(body).Take();
}

inline Bytes SetupBody(const Bytes& data, uint8_t guid_index = 0) {
  return ByteWriter().U8(guid_index).Asciiz("Setup").Append(data).Take();
}

inline Bytes Checked(uint8_t extended_flags, uint8_t error) {
  Bytes record = Record(kNamed | 0x10, SetupBody({7, extended_flags, 0, 4, 0}));
  const int sum = std::accumulate(record.begin() + 9, record.end(), record[4] + record[5]);
  record[record.size() - 3] = error - sum;
  return record;
}

}  // namespace nvar
