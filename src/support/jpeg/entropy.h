// The entropy coding of baseline JPEG: the bit stream and its Huffman tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Reads entropy-coded data, most significant bit first. The data ends at the first marker other
// than a restart marker, or with the span; the bits asked for past its end are zeros.
class JpegBitReader {
 public:
  explicit JpegBitReader(std::span<const uint8_t> data) : data_(data) {}

  // One bit, not several: 0 or 1.
  unsigned ReadJpegBits();

  // A coefficient of `size` bits, with JPEG's sign extension.
  int ReadCoefficient(unsigned size);

  // When a restart marker comes next, moves to the first bit after it and returns true.
  bool SkipRestartMarker();

  // Whether a bit was asked for past the end of the data: the picture was cut short.
  bool exhausted() const { return exhausted_; }

 private:
  // Takes the next byte of data into byte_; false at the end.
  bool LoadByte();

  std::span<const uint8_t> data_;
  uint8_t byte_ = 0;
  unsigned bits_left_ = 0;
  bool exhausted_ = false;
};

// A canonical Huffman code. The symbols stay in the file that the table was read from.
struct JpegHuffmanTable {
  static constexpr size_t kLongestCode = 16;

  // The next symbol, or nothing when the bits match no code.
  std::optional<uint8_t> DecodeJpegHuffmanSymbol(JpegBitReader& bits) const;

  uint8_t class_and_id = 0;
  std::array<uint8_t, kLongestCode> counts{};  // of the codes of each length
  std::span<const uint8_t> symbols;
};

// Takes one table off the front of a DHT segment's body. Nothing when it is cut short or has more
// than 256 symbols.
std::optional<JpegHuffmanTable> BuildJpegHuffmanTable(std::span<const uint8_t>& data);
