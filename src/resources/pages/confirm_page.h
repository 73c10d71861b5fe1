#pragma once

#include "front_end/page_model/page_table.h"

namespace confirm_page {

enum : NodeId { kRoot = 4096, kDimming, kBand, kTitle, kMessage, kOk, kCancel };

// Where Ok stands beside Cancel, and alone.
inline constexpr int kOkX = 520;
inline constexpr int kSingleOkX = 480;

extern const PageTable kPage;

}  // namespace confirm_page
