#pragma once

#include <string>
#include <vector>

#include "platform/device_path.h"
#include "platform/uefi/graphics.h"
#include "simulator/core/thunk.h"

namespace sim {

struct Resolution {
  uint32_t width;
  uint32_t height;
};

struct Rectangle {
  size_t x;
  size_t y;
  size_t width;
  size_t height;

  bool operator==(const Rectangle&) const = default;
};

// The graphics output with its frame buffer.
class Display {
 public:
  // Starts in the last of `modes`.
  explicit Display(std::vector<Resolution> modes);

  uint32_t width() const { return information_.HorizontalResolution; }
  uint32_t height() const { return information_.VerticalResolution; }

  // 0xRRGGBB.
  uint32_t Pixel(size_t x, size_t y) const;
  std::vector<uint32_t> Pixels(const Rectangle& area) const;
  std::vector<uint32_t> Pixels() const { return Pixels({0, 0, width(), height()}); }
  bool SavePng(const std::string& path) const;

  // The areas written since the last call; of a long history only the beginning.
  std::vector<Rectangle> TakeBlits() { return std::exchange(blits_, {}); }

  void Clear();
  EFI_GRAPHICS_OUTPUT_PROTOCOL* protocol() { return interface_.get(); }

 private:
  EFI_STATUS QueryMode(uint32_t number, size_t* size,
                       EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** information);
  EFI_STATUS SetMode(uint32_t number);
  EFI_STATUS Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                 size_t source_x, size_t source_y, size_t destination_x, size_t destination_y,
                 size_t width, size_t height, size_t delta);

  Implemented<EFI_GRAPHICS_OUTPUT_PROTOCOL> interface_{this};
  EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode_{};
  EFI_GRAPHICS_OUTPUT_MODE_INFORMATION information_{};
  std::vector<Resolution> modes_;
  DevicePath path_;
  std::vector<uint32_t> frame_;
  std::vector<Rectangle> blits_;
};

}  // namespace sim
