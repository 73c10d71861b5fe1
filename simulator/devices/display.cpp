#include "simulator/devices/display.h"

#include "platform/pool.h"
#include "platform/protocol.h"
#include "simulator/core/png.h"
#include "simulator/devices/pci_path.h"

namespace sim {
namespace {

constexpr size_t kPixelSize = sizeof(EFI_GRAPHICS_OUTPUT_BLT_PIXEL);
constexpr uint32_t kColourBits = 0xFFFFFF;
constexpr size_t kBlitsKept = 10'000;

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(Resolution mode) {
  return {0, mode.width, mode.height, PixelBlueGreenRedReserved8BitPerColor, {}, mode.width};
}

// A place in a picture whose rows are `stride` bytes apart.
struct Cursor {
  uint8_t* Row(size_t row) const {
    return static_cast<uint8_t*>(pixels) + (y + row) * stride + x * kPixelSize;
  }

  void* pixels;
  size_t stride;
  size_t x;
  size_t y;
};

}  // namespace

Display::Display(std::vector<Resolution> modes) : modes_(std::move(modes)), path_(DisplayPath()) {
  interface_.QueryMode = kMethod<&Display::QueryMode>;
  interface_.SetMode = kMethod<&Display::SetMode>;
  interface_.Blt = kMethod<&Display::Blt>;
  interface_.Mode = &mode_;
  mode_ = {static_cast<uint32_t>(modes_.size()), 0, &information_, sizeof(information_)};
  SetMode(mode_.MaxMode - 1);
  EFI_HANDLE handle = nullptr;
  InstallProtocol(handle, path_.get());
  InstallProtocol(handle, interface_.get());
}

uint32_t Display::Pixel(size_t x, size_t y) const { return frame_[y * width() + x] & kColourBits; }

std::vector<uint32_t> Display::Pixels(const Rectangle& area) const {
  std::vector<uint32_t> pixels(area.width * area.height);
  uint32_t* out = pixels.data();
  for (size_t y = area.y; y < area.y + area.height; ++y) {
    const uint32_t* row = &frame_[y * width() + area.x];
    for (size_t x = 0; x < area.width; ++x) *out++ = row[x] & kColourBits;
  }
  return pixels;
}

bool Display::SavePng(const std::string& path) const { return WritePng(path, frame_, width()); }

void Display::Clear() { std::memset(frame_.data(), 0, frame_.size() * kPixelSize); }

EFI_STATUS Display::QueryMode(uint32_t number, size_t* size,
                              EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** information) {
  if (number >= modes_.size() || !size || !information) return EFI_INVALID_PARAMETER;
  *size = sizeof(information_);
  *information = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(
      AllocateCopyPool(BytesOf(Describe(modes_[number]))));
  return EFI_SUCCESS;
}

EFI_STATUS Display::SetMode(uint32_t number) {
  if (number >= modes_.size()) return EFI_UNSUPPORTED;
  mode_.Mode = number;
  information_ = Describe(modes_[number]);
  frame_.resize(size_t{width()} * height());
  mode_.FrameBufferBase = reinterpret_cast<uintptr_t>(frame_.data());
  mode_.FrameBufferSize = frame_.size() * kPixelSize;
  Clear();
  return EFI_SUCCESS;
}

EFI_STATUS Display::Blt(EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                        EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x,
                        size_t source_y, size_t destination_x, size_t destination_y, size_t width,
                        size_t height, size_t delta) {
  const bool from_screen = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
  const bool to_screen = operation != EfiBltVideoToBltBuffer;
  const auto fits = [&](size_t x, size_t y) {
    return x < this->width() && y < this->height() && width <= this->width() - x &&
           height <= this->height() - y;
  };
  if (width == 0 || height == 0 || (from_screen && !fits(source_x, source_y)) ||
      (to_screen && !fits(destination_x, destination_y)))
    return EFI_INVALID_PARAMETER;

  const size_t screen_stride = this->width() * kPixelSize;
  const size_t buffer_stride = delta != 0 ? delta : width * kPixelSize;
  Cursor from = from_screen ? Cursor{frame_.data(), screen_stride, source_x, source_y}
                            : Cursor{buffer, buffer_stride, source_x, source_y};
  const Cursor to = to_screen ? Cursor{frame_.data(), screen_stride, destination_x, destination_y}
                              : Cursor{buffer, buffer_stride, destination_x, destination_y};
  std::vector<EFI_GRAPHICS_OUTPUT_BLT_PIXEL> fill;
  if (operation == EfiBltVideoFill) {
    fill.assign(width, *buffer);
    from = {fill.data(), 0, 0, 0};
  }
  for (size_t i = 0; i < height; ++i) {
    const size_t row = to.y > from.y ? height - 1 - i : i;  // The areas may overlap.
    std::memmove(to.Row(row), from.Row(row), width * kPixelSize);
  }
  if (to_screen && blits_.size() < kBlitsKept)
    blits_.push_back({destination_x, destination_y, width, height});
  return EFI_SUCCESS;
}

}  // namespace sim
