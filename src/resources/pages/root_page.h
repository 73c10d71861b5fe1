#pragma once

#include "front_end/page_model/page_table.h"

// The black screen behind the boot menu, and before the first real page.
namespace root_page {

extern const PageTable kPage;

}  // namespace root_page
