#include "simulator/core/png.h"

#include <zlib.h>

#include <fstream>

#include "support/byte_writer.h"

namespace sim {
namespace {

constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
constexpr uint8_t kBitsPerChannel = 8;
constexpr uint8_t kTrueColour = 2;
constexpr uint8_t kNoFilter = 0;

void AppendChunk(ByteWriter& file, std::string_view type, ConstByteSpan data) {
  ByteWriter chunk;
  chunk.Append(ElementBytes(type)).Append(data);
  file.Be32(data.size()).Append(chunk.bytes()).Be32(Crc32(chunk.bytes()));
}

Bytes CompressedRows(std::span<const uint32_t> pixels, uint32_t width) {
  Bytes rows(pixels.size() * 3 + pixels.size() / width);
  uint8_t* out = rows.data();
  for (size_t i = 0; i < pixels.size(); ++i) {
    if (i % width == 0) *out++ = kNoFilter;
    for (int shift = 16; shift >= 0; shift -= 8) *out++ = pixels.data()[i] >> shift;
  }
  uLongf size = compressBound(rows.size());
  Bytes compressed(size);
  compress2(compressed.data(), &size, rows.data(), rows.size(), Z_BEST_SPEED);
  compressed.resize(size);
  return compressed;
}

}  // namespace

uint32_t Crc32(ConstByteSpan data) { return crc32(0, data.data(), data.size()); }

bool WritePng(const std::string& path, std::span<const uint32_t> pixels, uint32_t width) {
  ByteWriter header;
  header.Be32(width).Be32(pixels.size() / width).U8(kBitsPerChannel).U8(kTrueColour).Fill(3);
  ByteWriter file;
  file.Append(ElementBytes(kSignature));
  AppendChunk(file, "IHDR", header.bytes());
  AppendChunk(file, "IDAT", CompressedRows(pixels, width));
  AppendChunk(file, "IEND", {});
  return std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.bytes().data()),
             static_cast<std::streamsize>(file.size()))
      .good();
}

}  // namespace sim
