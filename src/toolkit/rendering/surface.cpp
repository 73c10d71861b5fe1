#include "toolkit/rendering/surface.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "SkBitmap.h"
#include "SkCanvas.h"
#include "SkEventTracer.h"
#include "SkPaint.h"
#include "SkPath.h"
#include "SkXfermode.h"
#include "platform/heap_places.h"

int64_t gSurfaceBytes = 0;

namespace {

constexpr uint32_t kAlphaMask = 0xff000000;

SkBitmap BitmapOn(const uint32_t* pixels, int width, int height, int row_length, bool opaque) {
  SkBitmap bitmap;
  bitmap.installPixels(
      SkImageInfo::MakeN32(width, height, opaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType),
      const_cast<uint32_t*>(pixels), row_length * sizeof(uint32_t));
  return bitmap;
}

bool IsInk(uint32_t pixel) { return pixel != 0; }

}  // namespace

std::unique_ptr<CSurface> CSurface::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<uint32_t[]> pixels(new (std::nothrow) uint32_t[count]);
  if (!pixels) return nullptr;
  return std::unique_ptr<CSurface>(new CSurface(width, height, std::move(pixels)));
}

CSurface::CSurface(int width, int height, std::unique_ptr<uint32_t[]> pixels)
    : width_(width),
      height_(height),
      pixels_(std::move(pixels)),
      canvas_(std::make_unique<SkCanvas>(BitmapOn(pixels_.get(), width, height, width, false))) {
  gSurfaceBytes += Pixels().size_bytes();
  Clear();
}

CSurface::~CSurface() { gSurfaceBytes -= Pixels().size_bytes(); }

void CSurface::Clear() {
  std::memset(pixels_.get(), 0, Pixels().size_bytes());
  opaque_ = false;
  ForgetInk();
}

void CSurface::FindInk() {
  const std::span<const uint32_t> pixels = Pixels();
  opaque_ = std::all_of(pixels.begin(), pixels.end(), [](uint32_t it) { return it >= kAlphaMask; });
  ink_ = {};
  for (int y = 0; y < height_; ++y) {
    const auto row = pixels.subspan(static_cast<size_t>(y) * width_, width_);
    const int left = std::find_if(row.begin(), row.end(), IsInk) - row.begin();
    if (left == width_) continue;
    const int right = row.rend() - std::find_if(row.rbegin(), row.rend(), IsInk);
    ink_ = ink_.Union({left, y, right, y + 1});
  }
}

void CSurface::DrawTo(SkCanvas& canvas, PixelPoint at, const SkPaint* paint) const {
  if (IsBlank()) return;
  const uint32_t* first = &pixels_[static_cast<size_t>(ink_.top) * width_ + ink_.left];
  canvas.drawBitmap(BitmapOn(first, ink_.Width(), ink_.Height(), width_, opaque_), at.x + ink_.left,
                    at.y + ink_.top, paint);
}

// The drawing library makes its caches and shared objects on first use, and keeps them for good:
// made once before the first frame, they lie apart from what the screen gives back.
void WarmDrawingLibrary() {
  static bool warm = false;
  if (std::exchange(warm, true)) return;
  const ScopedKeptHeap kept_heap;  // Made once, kept for good.
  for (int mode = 0; mode <= SkXfermode::kLastMode; ++mode) {
    SkXfermode::Make(static_cast<SkXfermode::Mode>(mode));
  }
  SkEventTracer::GetInstance();
  const SkPath empty;  // The empty path that every path starts as is shared.
  // A small drawing of each kind that the screen makes: a shape, a letter and a picture. Its sizes
  // and places are of no account.
  constexpr int kSide = 32;
  constexpr SkScalar kShape = 8, kPicture = 4, kLetterX = 2, kLetterY = 20;
  SkBitmap bitmap;
  if (!bitmap.tryAllocN32Pixels(kSide, kSide)) return;
  SkCanvas canvas(bitmap);
  SkPaint paint;
  paint.setAntiAlias(true);
  canvas.drawRect(SkRect::MakeWH(kShape, kShape), paint);
  canvas.drawText("A", 1, kLetterX, kLetterY, paint);
  const SkRect picture = SkRect::MakeWH(kPicture, kPicture);
  canvas.drawBitmapRect(bitmap, picture, picture, &paint);
}
