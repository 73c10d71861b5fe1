// The board's update images, as tools/make_update.py builds them: a signed header, and behind it
// the volume that goes to the start of the flash medium.
#pragma once

#include "platform/firmware_identity.h"
#include "support/bytes.h"

namespace board {

struct UpdateImage {
  const char* fault = nullptr;  // Why the image is refused. The rest is then empty.
  FirmwareRelease release;
  ConstByteSpan volume;
};

// Reads no further than the size that the image's capsule header declares.
UpdateImage VerifyUpdateImage(const void* image);

}  // namespace board
