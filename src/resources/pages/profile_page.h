// The settings profiles. The page has no nodes but those of file_page.h.
#pragma once

#include "front_end/page_model/page_table.h"

namespace profile_page {

extern const PageTable kPage;

}  // namespace profile_page
