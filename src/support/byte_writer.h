#pragma once

#include <string_view>
#include <utility>

#include "support/bytes.h"

// Builds a packet, a file or a variable field by field.
class ByteWriter {
 public:
  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& Le16(uint16_t value) { return Write(value); }
  ByteWriter& Le32(uint32_t value) { return Write(value); }
  ByteWriter& Le64(uint64_t value) { return Write(value); }
  ByteWriter& Be16(uint16_t value) { return Write(__builtin_bswap16(value)); }
  ByteWriter& Be32(uint32_t value) { return Write(__builtin_bswap32(value)); }
  ByteWriter& Utf16z(std::u16string_view text) { return Append(ElementBytes(text)).Le16(0); }
  ByteWriter& Asciiz(std::string_view text) { return Append(ElementBytes(text)).U8(0); }

  template <typename T>
  ByteWriter& Write(const T& record) {
    return Append(BytesOf(record));
  }

  ByteWriter& Append(ConstByteSpan bytes);
  ByteWriter& Fill(size_t count, uint8_t value = 0);

  size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }
  Bytes Take() { return std::move(bytes_); }

 private:
  Bytes bytes_;
};
