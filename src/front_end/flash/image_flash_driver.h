// The flash driver that an image carries, from its start to the end of the attempt.
#pragma once

#include <functional>
#include <string>

#include "platform/protocols/image_flash.h"
#include "support/bytes.h"

// The platform's own instance, as it was when first asked for; null when it has none.
ImageFlashProtocol* ResidentImageFlash();

// Whether the instance's check accepts the image.
bool ValidateFlashImage(ConstByteSpan image, const ImageFlashProtocol& protocol);

// While it lives, the image's instance of the protocol stands in for the platform's.
class ImageFlashDriver {
 public:
  // kRefused: the platform would not run the image's driver, for want of a trusted signature.
  enum class Verdict { kAccepted, kNotUefi, kNotProper, kRefused };

  explicit ImageFlashDriver(ConstByteSpan image) : image_(image) {}
  ImageFlashDriver(const ImageFlashDriver&) = delete;
  ImageFlashDriver& operator=(const ImageFlashDriver&) = delete;
  ~ImageFlashDriver();

  // Starts the driver and has it check its image. None of the image's code runs unless the
  // platform's instance has accepted the image.
  Verdict StartImageFlashDriver();

  // The rest is for an accepted image.
  const FLASH_IMAGE_INFO& info() const { return *protocol_->info; }

  // Writes the image, or returns false and says why in `message`.
  using Progress = std::function<void(uint32_t done, uint32_t total)>;
  bool Flash(Progress progress, std::u16string& message) const;

 private:
  EFI_STATUS LoadAndStart(ConstByteSpan code);

  const ConstByteSpan image_;
  bool resident_removed_ = false;
  EFI_HANDLE driver_ = nullptr;
  ImageFlashProtocol* protocol_ = nullptr;
};
