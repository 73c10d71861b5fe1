#include "support/jpeg/baseline_jpeg.h"

#include <algorithm>

#include "support/jpeg/transform.h"

namespace {

constexpr size_t kBlockSide = 8;
constexpr size_t kBlockSize = kBlockSide * kBlockSide;
using Block = std::array<int16_t, kBlockSize>;

constexpr size_t kComponentCount = 3;
constexpr size_t kY = 0, kCb = 1, kCr = 2;
constexpr size_t kQuantisationTableCount = 2;
constexpr size_t kHuffmanTableCount = 4;
constexpr uint8_t kAcTableClass = 0x10;
constexpr uint8_t kEndOfBlock = 0;
constexpr uint8_t kSamplePrecision = 8;  // in bits
constexpr int kLevelShift = 128;
constexpr int kLargestSample = 255;

struct [[gnu::packed]] FrameHeader {
  uint8_t precision;
  uint8_t height[2];
  uint8_t width[2];
  uint8_t component_count;
  struct [[gnu::packed]] {
    uint8_t id;
    uint8_t sampling;
    uint8_t quantisation_table;
  } components[kComponentCount];
};
static_assert(sizeof(FrameHeader) == 15);

// A scan header names its components, each with its Huffman tables, and then the spectral range.
struct [[gnu::packed]] ScanHeader {
  uint8_t component_count;
  struct [[gnu::packed]] {
    uint8_t id;
    uint8_t huffman_tables;  // the DC table's id in the high nibble, the AC table's in the low
  } components[kComponentCount];
  uint8_t spectral_range[3];
};
static_assert(sizeof(ScanHeader) == 10);

constexpr uint8_t kSampling1x1 = 0x11;
constexpr uint8_t kSampling2x2 = 0x22;

// For each position in row order, its index in zig-zag order.
constexpr uint8_t kZigZagIndex[kBlockSize] = {
    0,  1,  5,  6,  14, 15, 27, 28,  //
    2,  4,  7,  13, 16, 26, 29, 42,  //
    3,  8,  12, 17, 25, 30, 41, 43,  //
    9,  11, 18, 24, 31, 40, 44, 53,  //
    10, 19, 23, 32, 39, 45, 52, 54,  //
    20, 22, 33, 38, 46, 51, 55, 60,  //
    21, 34, 37, 47, 50, 56, 59, 61,  //
    35, 36, 48, 49, 57, 58, 62, 63,
};

// How many tables each of the segments holds; 0 when they cannot add up to `total`.
size_t TablesPerSegment(size_t segment_count, size_t total) {
  if (segment_count == 1) return total;
  return segment_count == total ? 1 : 0;
}

}  // namespace

class BaselineJpeg::ScanDecoder {
 public:
  ScanDecoder(const BaselineJpeg& jpeg, std::span<uint32_t> pixels, size_t row_width)
      : jpeg_(jpeg),
        bits_(jpeg.scan_),
        pixels_(pixels),
        row_width_(row_width),
        row_count_(pixels.size() / row_width) {}

  // False when the coded data ends before the last block or holds a code that its table lacks.
  bool DecodeJpegMcus() {
    const size_t mcu_side = jpeg_.blocks_per_side_ * kBlockSide;
    size_t decoded = 0;
    for (size_t y = 0; y < jpeg_.height_; y += mcu_side) {
      for (size_t x = 0; x < jpeg_.width_; x += mcu_side) {
        if (!DecodeJpegMcuRow() || bits_.exhausted()) return false;
        StoreJpegPixels(x, y);
        const bool restart_due =
            jpeg_.restart_interval_ != 0 && ++decoded % jpeg_.restart_interval_ == 0;
        if (restart_due && bits_.SkipRestartMarker()) predictors_ = {};
      }
    }
    return true;
  }

 private:
  // Decodes one MCU, not a row of them: its luma blocks, then one Cb and one Cr block.
  bool DecodeJpegMcuRow() {
    for (size_t i = 0; i < jpeg_.blocks_per_side_ * jpeg_.blocks_per_side_; ++i) {
      if (!DecodeJpegBlock(jpeg_.TablesOf(kY), predictors_.y, y_[i])) return false;
    }
    return DecodeJpegBlock(jpeg_.TablesOf(kCb), predictors_.cb, cb_) &&
           DecodeJpegBlock(jpeg_.TablesOf(kCr), predictors_.cr, cr_);
  }

  bool DecodeJpegBlock(const Tables& tables, int16_t& predictor, Block& block) {
    Block coefficients{};
    if (!ReadCoefficients(tables, predictor, coefficients)) return false;
    for (size_t i = 0; i < kBlockSize; ++i) {
      const size_t source = kZigZagIndex[i];
      block[i] = static_cast<int16_t>(coefficients[source] * tables.quantisation[source]);
    }
    for (size_t row = 0; row < kBlockSide; ++row) InverseDct1D(&block[row * kBlockSide], 1);
    for (size_t column = 0; column < kBlockSide; ++column) InverseDct1D(&block[column], kBlockSide);
    return true;
  }

  // A symbol's high nibble counts skipped zeros and its low nibble the bits of the coefficient.
  bool ReadCoefficients(const Tables& tables, int16_t& predictor, Block& coefficients) {
    const auto dc = tables.dc.DecodeJpegHuffmanSymbol(bits_);
    if (!dc) return false;
    predictor = static_cast<int16_t>(predictor + bits_.ReadCoefficient(*dc & 0xF));
    coefficients[0] = predictor;

    for (size_t k = 1; k < kBlockSize; ++k) {
      const auto ac = tables.ac.DecodeJpegHuffmanSymbol(bits_);
      if (!ac) return false;
      const int value = bits_.ReadCoefficient(*ac & 0xF);
      k += *ac >> 4;
      if (*ac == kEndOfBlock || k >= kBlockSize) break;
      coefficients[k] = static_cast<int16_t>(value);
    }
    return true;
  }

  // In a file of red, green and blue, those are the three components in place of Y, Cb and Cr.
  void StoreJpegPixels(size_t left, size_t top) {
    const size_t scale = jpeg_.blocks_per_side_;
    for (size_t y = 0; y < scale * kBlockSide && top + y < row_count_; ++y) {
      for (size_t x = 0; x < scale * kBlockSide && left + x < row_width_; ++x) {
        const Block& luma_block = y_[y / kBlockSide * scale + x / kBlockSide];
        const int luma = Sample(luma_block[y % kBlockSide * kBlockSide + x % kBlockSide]);
        const size_t chroma = y / scale * kBlockSide + x / scale;
        const int cb = Sample(cb_[chroma]);
        const int cr = Sample(cr_[chroma]);
        pixels_[(top + y) * row_width_ + left + x] =
            jpeg_.rgb_ ? luma << 16 | cb << 8 | cr
                       : ConvertYCbCrToRgb(static_cast<int16_t>(luma),
                                           static_cast<int16_t>(cb - kLevelShift),
                                           static_cast<int16_t>(cr - kLevelShift));
      }
    }
  }

  // The transform rings past the range of the samples, near white and black above all.
  static int Sample(int16_t transformed) {
    return std::clamp(transformed + kLevelShift, 0, kLargestSample);
  }

  const BaselineJpeg& jpeg_;
  JpegBitReader bits_;
  std::span<uint32_t> pixels_;
  size_t row_width_;
  size_t row_count_;
  struct {
    int16_t y, cb, cr;
  } predictors_{};
  std::array<Block, 4> y_{};
  Block cb_{};
  Block cr_{};
};

std::optional<BaselineJpeg> BaselineJpeg::FromSegments(const JpegSegments& segments) {
  BaselineJpeg jpeg;
  // A file with a scan for each component is sequential too, but only the first would be read.
  ScanHeader scan_header;
  if (segments.scan_header.size() != sizeof(scan_header)) return std::nullopt;
  std::copy_n(segments.scan_header.data(), sizeof(scan_header),
              reinterpret_cast<uint8_t*>(&scan_header));
  if (scan_header.component_count != kComponentCount) return std::nullopt;
  if (segments.scan.empty() || !jpeg.ReadFrame(segments.frame)) return std::nullopt;
  // The scan lists the components in the frame's order.
  for (size_t i = 0; i < kComponentCount; ++i) {
    const uint8_t tables = scan_header.components[i].huffman_tables;
    jpeg.huffman_choice_[i] = {static_cast<uint8_t>(tables >> 4),
                               static_cast<uint8_t>(tables & 0xF)};
  }
  jpeg.scan_ = segments.scan;
  jpeg.restart_interval_ = segments.restart_interval;
  jpeg.rgb_ = segments.rgb;

  for (const auto segment : segments.quantisation_tables) {
    const size_t count =
        TablesPerSegment(segments.quantisation_tables.size(), kQuantisationTableCount);
    if (!jpeg.ReadQuantisationTables(segment, count)) return std::nullopt;
  }
  for (const auto segment : segments.huffman_tables) {
    const size_t count = TablesPerSegment(segments.huffman_tables.size(), kHuffmanTableCount);
    if (!jpeg.ReadHuffmanTables(segment, count)) return std::nullopt;
  }
  if (!jpeg.HasEveryTable()) return std::nullopt;
  return jpeg;
}

bool BaselineJpeg::HasEveryTable() const {
  for (const HuffmanTables& tables : huffman_) {
    if (!tables.dc || !tables.ac) return false;
  }
  for (const auto& [dc, ac] : huffman_choice_) {
    if (dc >= huffman_.size() || ac >= huffman_.size()) return false;
  }
  for (const uint8_t id : quantisation_choice_) {
    if (id >= quantisation_.size() || quantisation_[id].empty()) return false;
  }
  // Both are needed even when the components share one.
  return std::ranges::none_of(quantisation_, [](auto table) { return table.empty(); });
}

BaselineJpeg::Tables BaselineJpeg::TablesOf(size_t component) const {
  const auto& [dc, ac] = huffman_choice_[component];
  return {*huffman_[dc].dc, *huffman_[ac].ac, quantisation_[quantisation_choice_[component]]};
}

bool BaselineJpeg::ReadFrame(std::span<const uint8_t> frame) {
  FrameHeader header;
  if (frame.size() < sizeof(header)) return false;
  std::copy_n(frame.data(), sizeof(header), reinterpret_cast<uint8_t*>(&header));
  // Samples of another precision, such as 12 bits, would be drawn as 8-bit ones in wrong levels.
  if (header.precision != kSamplePrecision) return false;
  height_ = header.height[0] << 8 | header.height[1];
  width_ = header.width[0] << 8 | header.width[1];

  const auto& [y, cb, cr] = header.components;
  if (cb.sampling == kSampling1x1 && cr.sampling == kSampling1x1) {
    if (y.sampling == kSampling1x1) blocks_per_side_ = 1;
    if (y.sampling == kSampling2x2) blocks_per_side_ = 2;
  }
  for (size_t i = 0; i < kComponentCount; ++i) {
    quantisation_choice_[i] = header.components[i].quantisation_table;
  }
  // Another sampling would come out black or as garbage; refused, it lets a fallback show. A height
  // of 0 stands for one given after the scan, which is not read.
  return blocks_per_side_ != 0 && width_ != 0 && height_ != 0;
}

bool BaselineJpeg::ReadQuantisationTables(std::span<const uint8_t> segment, size_t count) {
  for (; count > 0; --count, segment = segment.subspan(1 + kBlockSize)) {
    if (segment.size() < 1 + kBlockSize) return false;
    const uint8_t id = segment[0];  // its high nibble is set for 16-bit tables, which we ignore
    if (id < quantisation_.size()) quantisation_[id] = segment.subspan(1, kBlockSize);
  }
  return true;
}

bool BaselineJpeg::ReadHuffmanTables(std::span<const uint8_t> segment, size_t count) {
  for (; count > 0; --count) {
    const auto table = BuildJpegHuffmanTable(segment);
    if (!table) return false;
    const size_t id = table->class_and_id & ~kAcTableClass;
    if (id >= huffman_.size()) continue;
    (table->class_and_id & kAcTableClass ? huffman_[id].ac : huffman_[id].dc) = table;
  }
  return true;
}

bool BaselineJpeg::DecodeJpegScan(std::span<uint32_t> pixels, size_t row_width) const {
  if (row_width == 0) return false;
  return ScanDecoder(*this, pixels, row_width).DecodeJpegMcus();
}
