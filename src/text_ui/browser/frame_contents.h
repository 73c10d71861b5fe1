#pragma once

#include "text_ui/browser/frame.h"

// Gives a new frame what its type calls for: the page's controls, the tab bar or a label. Control
// records of a kind that the browser cannot show are passed over.
void FillFrame(FRAME_OBJECT& frame, const PAGE_RECORD& page);
