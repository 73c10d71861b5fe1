#include "support/byte_reader.h"

namespace {

template <typename Char>
std::basic_string<Char> ReadTerminated(ByteReader& in) {
  std::basic_string<Char> text;
  while (const auto unit = in.Read<Char>()) text += unit;
  if (!in.ok()) text.clear();
  return text;
}

}  // namespace

uint64_t ByteReader::Le(size_t width) {
  uint64_t value = 0;
  if (width > sizeof(value)) Fail();
  CopyInto(WritableBytesOf(value), Bytes(width));
  return value;
}

ConstByteSpan ByteReader::Bytes(size_t size) {
  if (size > remaining()) {
    Fail();
    return {};
  }
  const ConstByteSpan taken = bytes_.subspan(position_, size);
  position_ += size;
  return taken;
}

std::u16string ByteReader::Utf16z() { return ReadTerminated<char16_t>(*this); }

std::string ByteReader::Asciiz() { return ReadTerminated<char>(*this); }

void ByteReader::Seek(size_t position) {
  if (ok_ && position <= bytes_.size()) {
    position_ = position;
  } else {
    Fail();
  }
}

void ByteReader::Fail() {
  ok_ = false;
  position_ = bytes_.size();
}
