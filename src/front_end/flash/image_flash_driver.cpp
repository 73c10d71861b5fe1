#include "front_end/flash/image_flash_driver.h"

#include <optional>

#include "front_end/flash/image_walk.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "post_boot/security/secure_boot_state.h"
#include "support/byte_reader.h"

namespace {

ImageFlashProtocol* resident = nullptr;

// The flash operation's callback has no arguments.
struct FlashProgressCounter {
  const uint32_t* remaining = nullptr;
  uint32_t total = 0;
  ImageFlashDriver::Progress report;
} gFlashProgressCounter;

void EFIAPI OnFlashProgress() {
  const auto& [remaining, total, report] = gFlashProgressCounter;
  if (*remaining <= total) report(total - *remaining, total);
}

void EFIAPI IgnoreProgress() {}

std::optional<FIRMWARE_CAPSULE_HEADER> CapsuleHeaderOf(ConstByteSpan image) {
  ByteReader in(image);
  const auto header = in.Read<FIRMWARE_CAPSULE_HEADER>();
  if (!in.ok() || header.capsule.CapsuleGuid != kFirmwareCapsuleGuid) return std::nullopt;
  return header;
}

ConstByteSpan WithoutCapsuleHeader(ConstByteSpan image) {
  const auto header = CapsuleHeaderOf(image);
  if (!header || header->capsule.CapsuleImageSize != image.size()) return image;
  return header->image_offset < image.size() ? image.subspan(header->image_offset)
                                             : ConstByteSpan();
}

// The check covers as much as the image declares: it would read past a shorter file, and vouch for
// only a part of a longer one.
bool DeclaresItsOwnSize(ConstByteSpan image) {
  const auto header = CapsuleHeaderOf(image);
  return !header || header->capsule.CapsuleImageSize == image.size();
}

void UninstallEveryInstance() {
  for (EFI_HANDLE handle : LocateHandles<ImageFlashProtocol>()) {
    UninstallProtocol(handle, HandleProtocol<ImageFlashProtocol>(handle));
  }
}

}  // namespace

ImageFlashProtocol* ResidentImageFlash() {
  if (!resident) resident = LocateProtocol<ImageFlashProtocol>();
  return resident;
}

bool ValidateFlashImage(ConstByteSpan image, const ImageFlashProtocol& protocol) {
  *protocol.info->mode = kWholeImageFlashMode;
  return protocol.Check(image.data(), IgnoreProgress, kWholeImageFlashOptions) == 0;
}

ImageFlashDriver::~ImageFlashDriver() {
  if (driver_) gBS->UnloadImage(driver_);
  if (!resident_removed_) return;
  UninstallEveryInstance();
  InstallProtocol(resident);
}

ImageFlashDriver::Verdict ImageFlashDriver::StartImageFlashDriver() {
  ImageWalk walk;
  ImageWalk::Section code;
  if (EFI_ERROR(walk.FindSectionInImage(WithoutCapsuleHeader(image_), &kFlashDriverFile,
                                        EFI_SECTION_PE32, code))) {
    return Verdict::kNotUefi;
  }
  if (!ResidentImageFlash() || !DeclaresItsOwnSize(image_) ||
      !ValidateFlashImage(image_, *ResidentImageFlash())) {
    return Verdict::kNotProper;
  }

  UninstallEveryInstance();
  resident_removed_ = true;
  if (const EFI_STATUS status = LoadAndStart(code.data); EFI_ERROR(status)) {
    return IsSecurityRefusal(status) ? Verdict::kRefused : Verdict::kNotUefi;
  }
  protocol_ = LocateProtocol<ImageFlashProtocol>();
  return protocol_ && ValidateFlashImage(image_, *protocol_) ? Verdict::kAccepted
                                                             : Verdict::kNotProper;
}

EFI_STATUS ImageFlashDriver::LoadAndStart(ConstByteSpan code) {
  const EFI_STATUS loaded =
      gBS->LoadImage(false, gImageHandle, nullptr, code.data(), code.size(), &driver_);
  if (EFI_ERROR(loaded)) return loaded;
  const EFI_STATUS started = gBS->StartImage(driver_, nullptr, nullptr);
  if (EFI_ERROR(started)) driver_ = nullptr;  // The firmware has unloaded it.
  return started;
}

bool ImageFlashDriver::Flash(Progress progress, std::u16string& message) const {
  constexpr size_t kLongestMessage = 256;
  const auto* protocol = LocateProtocol<ImageFlashProtocol>();
  if (!protocol) {
    message = u"Updating failed!";
    return false;
  }
  const FLASH_IMAGE_INFO record = *protocol->info;
  gFlashProgressCounter = {record.remaining_work, *record.remaining_work, std::move(progress)};
  *record.mode = kWholeImageFlashMode;
  if (protocol->Flash(image_.data(), OnFlashProgress, kWholeImageFlashOptions) == 0) return true;
  message = Format(u"%a", +protocol->info->last_error).substr(0, kLongestMessage);
  return false;
}
