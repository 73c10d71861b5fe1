#include "post_boot/screen/logo_canvas.h"

#include <algorithm>

#include "platform/debug.h"
#include "post_boot/images/bmp.h"
#include "post_boot/images/jpeg.h"
#include "support/jpeg/markers.h"
#include "text_ui/screen/graphics_screen.h"

namespace {

// A logo may have a side as long as this, or as the screen's; a longer one costs gigabytes and
// minutes before anything is drawn.
constexpr size_t kLongestLogoSide = 4096;

// The share of each side of the screen that a logo is meant to take.
constexpr size_t LogoShare(size_t side) { return side * 4 / 10; }

// A logo's centre lies on the golden section of the screen's height.
int64_t LogoTop(size_t screen_height, size_t height) {
  return int64_t(screen_height * 382 / 1000) - int64_t(height / 2);
}

ScreenRectangle Place(const Image& image, Placement placement, GraphicsResolution screen) {
  const int64_t width = image.width();
  const int64_t height = image.height();
  const int64_t spare_width = int64_t(screen.width) - width;
  const int64_t spare_height = int64_t(screen.height) - height;
  const auto at = [&](int64_t left, int64_t top) {
    return ScreenRectangle{left, top, left + width, top + height};
  };

  switch (placement.position) {
    case ScreenPosition::kCenterTop:
      return at(spare_width / 2, placement.y);
    case ScreenPosition::kRightTop:
      return at(spare_width - placement.x, placement.y);
    case ScreenPosition::kRightCenter:
      return at(spare_width - placement.x, spare_height / 2);
    case ScreenPosition::kRightBottom:
      return at(spare_width - placement.x, spare_height - placement.y);
    case ScreenPosition::kCenterBottom:
      return at(spare_width / 2, spare_height - placement.y);
    case ScreenPosition::kLeftBottom:
      return at(placement.x, spare_height - placement.y);
    case ScreenPosition::kLeftCenter:
      return at(placement.x, spare_height / 2);
    case ScreenPosition::kCenter: {
      const bool logo_sized =
          image.width() <= LogoShare(screen.width) && image.height() <= LogoShare(screen.height);
      return at(spare_width / 2, logo_sized ? LogoTop(screen.height, height) : spare_height / 2);
    }
    default:
      return at(placement.x, placement.y);
  }
}

bool FitsScreen(const Image& image) {
  const GraphicsResolution screen = GetGraphicsResolution();
  return image.width() <= screen.width && image.height() <= screen.height;
}

EFI_STATUS DecodeImage(ConstByteSpan file, Image& image) {
  const bool is_jpeg = !file.empty() && file[0] == JpegMarker::kPrefix;
  return is_jpeg ? DecodeJpegImage(file, image) : DecodeBmpImage(file, image);
}

}  // namespace

ScreenRectangle BlitImageAtPosition(const Image& image, Placement placement) {
  const GraphicsResolution screen = GetGraphicsResolution();
  const ScreenRectangle whole = Place(image, placement, screen);
  const ScreenRectangle shown = {std::max<int64_t>(whole.left, 0), std::max<int64_t>(whole.top, 0),
                                 std::min<int64_t>(whole.right, screen.width),
                                 std::min<int64_t>(whole.bottom, screen.height)};
  if (shown.empty()) return {};

  // Blt only reads the buffer in this direction.
  auto* pixels = const_cast<uint32_t*>(image.pixels().data());
  gGraphicsOutput->Blt(gGraphicsOutput, reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(pixels),
                       EfiBltBufferToVideo, shown.left - whole.left, shown.top - whole.top,
                       shown.left, shown.top, shown.width(), shown.height(),
                       image.width() * sizeof(*pixels));
  return shown;
}

EFI_STATUS LogoCanvas::DrawLogoImage(ConstByteSpan file, Placement placement, bool fit) {
  LocateGraphicsOutput();
  if (!gGraphicsOutput) return EFI_UNSUPPORTED;

  const GraphicsResolution screen = GetGraphicsResolution();
  const size_t longest_side = std::max({kLongestLogoSide, screen.width, screen.height});
  Image image;
  image.LimitSides(longest_side);
  const EFI_STATUS status = DecodeImage(file, image);
  if (status == EFI_BAD_BUFFER_SIZE) {
    DebugPrint("POST: a logo with a side over %u pixels is left out\n", longest_side);
  }
  if (EFI_ERROR(status) || image.empty()) return status;
  if (scaling_) {
    DrawScaled(image, placement);
  } else {
    DrawUnscaled(image, placement, fit);
  }
  return EFI_SUCCESS;
}

void LogoCanvas::DrawScaled(const Image& image, Placement placement) {
  const GraphicsResolution screen = GetGraphicsResolution();
  size_t width = LogoShare(screen.width);
  size_t height = LogoShare(screen.height);
  if (image.width() * height >= image.height() * width) {
    height = LogoShare(image.height() * screen.width) / image.width();
  } else {
    width = LogoShare(image.width() * screen.height) / image.height();
  }
  if (width == 0 || height == 0) return;
  if (placement.position == ScreenPosition::kCenterTop) {
    placement.y = LogoTop(screen.height, height);
  }

  Image scaled;
  const bool has_room = !EFI_ERROR(scaled.Allocate(width, height));
  if (has_room) ScaleImageBilinear(image, scaled);
  UpdateLogoBounds(BlitImageAtPosition(has_room ? scaled : image, placement));
}

void LogoCanvas::DrawUnscaled(const Image& image, Placement placement, bool fit) {
  if (fit && !FitsScreen(image)) SetClosestGraphicsMode(image.width(), image.height());
  if (FitsScreen(image)) UpdateLogoBounds(BlitImageAtPosition(image, placement));
}

void LogoCanvas::UpdateLogoBounds(const ScreenRectangle& drawn) {
  if (drawn.empty()) return;
  if (bounds_.empty()) bounds_ = drawn;
  bounds_ = {std::min(bounds_.left, drawn.left), std::min(bounds_.top, drawn.top),
             std::max(bounds_.right, drawn.right), std::max(bounds_.bottom, drawn.bottom)};
}
