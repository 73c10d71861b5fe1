#pragma once

#include "front_end/page_model/page_table.h"

namespace language_popup {

enum : NodeId { kRoot = 2, kList };

extern const PageTable kPage;

}  // namespace language_popup
