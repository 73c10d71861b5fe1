#pragma once

#include "post_boot/images/image.h"
#include "support/bytes.h"

// Takes baseline files of three components in one scan, sampled 4:4:4 or 4:2:0: Y, Cb and Cr, or
// red, green and blue when an Adobe segment says so. EFI_UNSUPPORTED for other files, for one that
// is cut short, and for a picture without pixels.
EFI_STATUS DecodeJpegImage(ConstByteSpan file, Image& image);
