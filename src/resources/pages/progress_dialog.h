#pragma once

#include "front_end/page_model/page_table.h"

namespace progress_dialog {

enum : NodeId { kRoot = 4096, kDimming, kBand, kTitle, kMessage, kPercentage, kBar };

extern const PageTable kPage;

}  // namespace progress_dialog
