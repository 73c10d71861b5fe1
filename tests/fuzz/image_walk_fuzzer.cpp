// The search for the flash driver in an update image, which runs before the image is verified.
#include "front_end/flash/image_walk.h"

#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "simulator/firmware.h"
#include "tests/fuzz/fuzzer.h"

namespace {

constexpr EFI_GUID kWantedFile = "11111111-2222-3333-4444-555555555555"_guid;

// The walk opens no compressed section without this protocol, whose own format is the platform's.
EFI_STATUS EFIAPI RefuseToUnpack(EFI_DECOMPRESS_PROTOCOL*, const void*, uint32_t, uint32_t*,
                                 uint32_t*) {
  return EFI_INVALID_PARAMETER;
}

struct Platform {
  Platform() {
    firmware.memory().pool_block_limit = 1 << 20;
    InstallProtocol(&decompressor);
  }

  sim::Firmware firmware;
  EFI_DECOMPRESS_PROTOCOL decompressor = {RefuseToUnpack};
};

}  // namespace

std::vector<Bytes> MakeSeeds() { return ReadSamples("firmware_samples", {".fv"}); }

void FuzzOne(ConstByteSpan input) {
  static Platform platform;
  ImageWalk walk;
  ImageWalk::Section code;
  if (EFI_ERROR(walk.FindSectionInImage(input, &kWantedFile, EFI_SECTION_PE32, code))) return;
  Require(code.type == EFI_SECTION_PE32 && CopyBytes(code.whole).size() > code.data.size(),
          "the section is of the type asked for, and can be read");
}
