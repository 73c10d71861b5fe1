#pragma once

#include "post_boot/images/image.h"
#include "support/bytes.h"

// Takes baseline files of three components. EFI_UNSUPPORTED for other files and for one that is cut
// short. A sampling other than 4:4:4 and 4:2:0 gives a black picture.
EFI_STATUS DecodeJpegImage(ConstByteSpan file, Image& image);
