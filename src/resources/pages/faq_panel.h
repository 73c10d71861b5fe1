#pragma once

#include "front_end/page_model/page_table.h"

namespace faq_panel {

enum : NodeId { kRoot = 30774, kBack, kCode, kText };

extern const PageTable kPage;

}  // namespace faq_panel
