#pragma once

#include <string>

#include "support/bytes.h"
#include "support/guid.h"

// Reads bytes that came from outside. A read that would pass the end fails the reader for good and
// gives zero or nothing, so a parser reads all its fields and asks ok() once.
class ByteReader {
 public:
  explicit ByteReader(ConstByteSpan bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  bool at_end() const { return remaining() == 0; }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t Le16() { return Read<uint16_t>(); }
  uint32_t Le32() { return Read<uint32_t>(); }
  uint64_t Le64() { return Read<uint64_t>(); }
  uint16_t Be16() { return __builtin_bswap16(Le16()); }
  uint32_t Be32() { return __builtin_bswap32(Le32()); }
  EFI_GUID Guid() { return Read<EFI_GUID>(); }

  // A little-endian number of up to eight bytes.
  uint64_t Le(size_t width);

  // A copy of a record, whatever its alignment.
  template <typename T>
  T Read() {
    T value{};
    CopyInto(WritableBytesOf(value), Bytes(sizeof(T)));
    return value;
  }

  ConstByteSpan Bytes(size_t size);
  ConstByteSpan Rest() { return Bytes(remaining()); }

  // Terminated texts. The terminator must be there; it is consumed and not returned.
  std::u16string Utf16z();
  std::string Asciiz();

  void Skip(size_t size) { Bytes(size); }
  void Seek(size_t position);

  // For a parser that finds a field out of range.
  void Fail();

 private:
  ConstByteSpan bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};
