#include "platform/firmware_identity.h"

#include "platform/build_settings.h"
#include "platform/firmware_file.h"
#include "support/text.h"
#include "support/wide_text.h"

namespace {

// Holds "<version> <date>". Named in tools/image/update_image.py and board/flash/flash.cmake.
constexpr EFI_GUID kReleaseFile = "C41F7B62-9A0D-4E35-8B17-D2E6053A94C8"_guid;

}  // namespace

uint64_t FirmwareRelease::number() const {
  return ParseWideNumber(AsciiToWideString(version), NumberBase::kDecimal);
}

FirmwareRelease RunningRelease() {
  const std::string text = AsciiFromBytes(ReadFirmwareFileSection(kReleaseFile).value_or(Bytes{}));
  const size_t blank = text.find(' ');
  if (blank == text.npos) return {kBuiltVersion, kBuiltDate};
  return {text.substr(0, blank), text.substr(blank + 1)};
}
