// Tables and packages that an update has replaced. Widgets of removed pages may still point into
// them, so they are kept until the next round of updates.
#pragma once

#include "support/bytes.h"

void RetireBlock(Bytes block);
void FreeRetiredBlocks();
