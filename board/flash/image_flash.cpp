#include "board/flash/image_flash.h"

#include <algorithm>

#include "board/flash/flash_medium.h"
#include "board/flash/update_image.h"
#include "board/log.h"
#include "platform/protocol.h"
#include "platform/protocols/image_flash.h"

namespace board {
namespace {

constexpr uint32_t kDone = 0;
constexpr uint32_t kFailed = 1;

// The unit of work that the counter counts.
constexpr size_t kBlockSize = 16 * kFlashSectorSize;
constexpr uint8_t kErased = 0xFF;

uint32_t BlockCount() { return AlignUp(FlashSize(), kBlockSize) / kBlockSize; }

// Makes one block hold its part of the volume, or erases it, and reads it back.
bool ProgramBlock(uint64_t offset, ConstByteSpan volume) {
  Bytes wanted(std::min<uint64_t>(kBlockSize, FlashSize() - offset), kErased);
  if (offset < volume.size()) CopyInto(wanted, volume.subspan(offset));
  const auto is_programmed = [&] {
    Bytes present(wanted.size());
    return !EFI_ERROR(ReadFlash(offset, present)) && present == wanted;
  };
  return is_programmed() || (!EFI_ERROR(WriteFlash(offset, wanted)) && is_programmed());
}

// The operations get no pointer to their instance, so each instance is a class of its own.
enum class Role { kResident, kCarried };

template <Role kRole>
class ImageFlash {
 public:
  static EFI_STATUS Install(EFI_HANDLE handle) {
    if (kRole == Role::kResident) Describe(RunningRelease());
    remaining_blocks_ = BlockCount();
    return InstallProtocol(handle, &protocol_);
  }

  static EFI_STATUS Uninstall(EFI_HANDLE handle) { return UninstallProtocol(handle, &protocol_); }

 private:
  static void Describe(const FirmwareRelease& release) {
    const size_t split = release.version.copy(version_high_, sizeof(version_high_) - 1);
    release.version.copy(version_low_, sizeof(version_low_) - 1, split);
    release.date.copy(date_, sizeof(date_) - 1);
  }

  static uint32_t Fail(const char* reason) {
    Log("flash: %a", reason);
    info_.last_error = reason;
    return kFailed;
  }

  static uint32_t EFIAPI Check(const void* image, ImageFlashProtocol::Progress, size_t) {
    const UpdateImage update = VerifyUpdateImage(image);
    if (update.fault) return Fail(update.fault);
    if (kRole == Role::kCarried) Describe(update.release);
    return kDone;
  }

  static uint32_t EFIAPI Flash(const void* image, ImageFlashProtocol::Progress progress, size_t) {
    // Nothing says that the caller has checked it, or has left it alone since.
    const UpdateImage update = VerifyUpdateImage(image);
    if (update.fault) return Fail(update.fault);
    Log("flash: writing version %a", update.release.version);
    remaining_blocks_ = BlockCount();
    for (uint64_t offset = 0; offset < FlashSize(); offset += kBlockSize) {
      if (!ProgramBlock(offset, update.volume)) return Fail("The flash cannot be written.");
      --remaining_blocks_;
      progress();
    }
    Log("flash: done");
    return kDone;
  }

  static inline char version_high_[3];
  static inline char version_low_[3];
  static inline char date_[11];
  static inline uint32_t mode_;
  static inline uint32_t remaining_blocks_;
  static inline FLASH_IMAGE_INFO info_ = {.version_high = version_high_,
                                          .version_low = version_low_,
                                          .date = date_,
                                          .mode = &mode_,
                                          .remaining_work = &remaining_blocks_,
                                          .model = kBoardFileName,
                                          .last_error = ""};
  static inline ImageFlashProtocol protocol_ = {.info = &info_, .Flash = Flash, .Check = Check};
};

}  // namespace

EFI_STATUS InstallResidentImageFlash() { return ImageFlash<Role::kResident>::Install(nullptr); }

EFI_STATUS InstallCarriedImageFlash(EFI_HANDLE driver) {
  return ImageFlash<Role::kCarried>::Install(driver);
}

EFI_STATUS UninstallCarriedImageFlash(EFI_HANDLE driver) {
  return ImageFlash<Role::kCarried>::Uninstall(driver);
}

}  // namespace board
