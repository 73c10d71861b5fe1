#pragma once

#include "front_end/page_model/page_table.h"

namespace edit_box_dialog {

enum : NodeId { kRoot = 40960, kDimming, kBand, kTitle = 40964, kMessage, kField, kOk, kCancel };

extern const PageTable kPage;

}  // namespace edit_box_dialog
