// The choice between a drive and the internet, which lies over the updater when that opens.
#pragma once

#include "front_end/page_model/page_table.h"

namespace update_method_page {

extern const PageTable kPage;

}  // namespace update_method_page
