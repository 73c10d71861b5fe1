// Decodes baseline JPEG pictures of three components, sampled 4:4:4 or 4:2:0.
//
// The logo decoder and the toolkit accept different files, so each walks the markers itself and
// hands over the segments that it found.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "support/jpeg/entropy.h"

// Views into a file. A segment's body starts after its length field.
struct JpegSegments {
  std::vector<std::span<const uint8_t>> quantisation_tables;  // DQT bodies
  std::vector<std::span<const uint8_t>> huffman_tables;       // DHT bodies
  std::span<const uint8_t> frame;                             // SOF0 body
  std::span<const uint8_t> scan_header;                       // SOS body
  std::span<const uint8_t> scan;  // from the first entropy-coded byte to the end of the file
  uint16_t restart_interval = 0;  // in MCUs; 0 for none
  bool rgb = false;               // red, green and blue coded as they are, not as Y, Cb and Cr
};

// A picture ready to be decoded. The file must outlive it.
class BaselineJpeg {
 public:
  // Nothing unless there are a whole frame header of 8-bit samples, sampled 4:4:4 or 4:2:0, one
  // scan that holds all three components, and the tables that they choose from: two for
  // quantisation (ids 0 and 1), which the frame assigns, and four Huffman tables (DC and AC of ids
  // 0 and 1), either all in one segment or each in its own, which the scan assigns.
  static std::optional<BaselineJpeg> FromSegments(const JpegSegments& segments);

  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }

  // Writes 0x00RRGGBB pixels, top row first, into rows of `row_width` pixels; what does not fit is
  // dropped. False when the coded data is damaged: when it ends before the last block, as in a file
  // cut short whose end marker was put back, or holds a code that matches no entry of its Huffman
  // table. What was drawn up to there stays in the pixels, but is no whole picture.
  bool DecodeJpegScan(std::span<uint32_t> pixels, size_t row_width) const;

 private:
  class ScanDecoder;

  struct HuffmanTables {
    std::optional<JpegHuffmanTable> dc;
    std::optional<JpegHuffmanTable> ac;
  };
  // What one component is decoded with.
  struct Tables {
    const JpegHuffmanTable& dc;
    const JpegHuffmanTable& ac;
    std::span<const uint8_t> quantisation;  // 64 factors in zig-zag order
  };
  struct HuffmanChoice {
    uint8_t dc = 0;
    uint8_t ac = 0;
  };

  bool ReadFrame(std::span<const uint8_t> frame);
  bool HasEveryTable() const;
  Tables TablesOf(size_t component) const;
  bool ReadQuantisationTables(std::span<const uint8_t> segment, size_t count);
  bool ReadHuffmanTables(std::span<const uint8_t> segment, size_t count);

  uint32_t width_ = 0;
  uint32_t height_ = 0;
  size_t blocks_per_side_ = 0;  // luma blocks along one side of an MCU; 0 when unsupported
  std::array<HuffmanTables, 2> huffman_;                  // by id
  std::array<HuffmanChoice, 3> huffman_choice_{};         // of Y, Cb and Cr
  std::array<std::span<const uint8_t>, 2> quantisation_;  // by id
  std::array<uint8_t, 3> quantisation_choice_{};          // of Y, Cb and Cr
  std::span<const uint8_t> scan_;
  uint16_t restart_interval_ = 0;
  bool rgb_ = false;
};
