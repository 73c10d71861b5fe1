#include "support/jpeg/entropy.h"

#include "support/jpeg/markers.h"

namespace {

constexpr size_t kMostSymbols = 256;

}  // namespace

bool JpegBitReader::LoadByte() {
  for (;;) {
    if (data_.empty()) return false;
    if (data_[0] != JpegMarker::kPrefix) {
      byte_ = data_[0];
      data_ = data_.subspan(1);
      return true;
    }
    // FF 00 is a stuffed FF. A marker may be preceded by fill bytes of FF.
    size_t at = 1;
    while (at < data_.size() && data_[at] == JpegMarker::kPrefix) ++at;
    if (at == 1 && at < data_.size() && data_[at] == 0) {
      byte_ = JpegMarker::kPrefix;
      data_ = data_.subspan(2);
      return true;
    }
    // A restart marker out of its place is passed over; any other marker ends the coded data.
    if (at == data_.size() || data_[at] < JpegMarker::kFirstRestart ||
        data_[at] > JpegMarker::kLastRestart) {
      return false;
    }
    data_ = data_.subspan(at + 1);
  }
}

unsigned JpegBitReader::ReadJpegBits() {
  if (bits_left_ == 0) {
    if (!LoadByte()) {
      exhausted_ = true;
      return 0;
    }
    bits_left_ = 8;
  }
  return (byte_ >> --bits_left_) & 1;
}

int JpegBitReader::ReadCoefficient(unsigned size) {
  if (size == 0) return 0;
  int value = 0;
  for (unsigned i = 0; i < size; ++i) value = value * 2 + static_cast<int>(ReadJpegBits());
  const bool negative = (value >> (size - 1)) == 0;
  return negative ? value - ((1 << size) - 1) : value;
}

bool JpegBitReader::SkipRestartMarker() {
  if (data_.size() < 2 || data_[0] != JpegMarker::kPrefix) return false;
  if (data_[1] < JpegMarker::kFirstRestart || data_[1] > JpegMarker::kLastRestart) return false;
  data_ = data_.subspan(2);
  bits_left_ = 0;
  return true;
}

std::optional<uint8_t> JpegHuffmanTable::DecodeJpegHuffmanSymbol(JpegBitReader& bits) const {
  uint32_t code = 0;
  uint32_t first_code = 0;  // of the present length
  size_t first_symbol = 0;
  for (const uint8_t count : counts) {
    code = code * 2 + bits.ReadJpegBits();
    if (code - first_code < count) return symbols[first_symbol + (code - first_code)];
    first_symbol += count;
    first_code = (first_code + count) * 2;
  }
  return std::nullopt;
}

std::optional<JpegHuffmanTable> BuildJpegHuffmanTable(std::span<const uint8_t>& data) {
  constexpr size_t kHeaderSize = 1 + JpegHuffmanTable::kLongestCode;
  if (data.size() < kHeaderSize) return std::nullopt;

  JpegHuffmanTable table;
  table.class_and_id = data[0];
  size_t symbol_count = 0;
  for (size_t i = 0; i < table.counts.size(); ++i) {
    table.counts[i] = data[1 + i];
    symbol_count += table.counts[i];
  }
  if (symbol_count > kMostSymbols || symbol_count > data.size() - kHeaderSize) return std::nullopt;

  table.symbols = data.subspan(kHeaderSize, symbol_count);
  data = data.subspan(kHeaderSize + symbol_count);
  return table;
}
