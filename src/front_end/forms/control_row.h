#pragma once

#include "front_end/forms/mirrored_control.h"
#include "front_end/page_model/node.h"

// Appends the row of one engine control: its prompt, any read-outs and its value. `form_id` is that
// of the control's own page. Checks, rules and markers have nothing to show and get no row.
void AddEngineControlNodes(PageModelNode& list, const Ref<MirroredControl>& control,
                           uint16_t form_id);

// The rows of all the page's controls, with each list expanded. Returns whether any of those lists
// can change while setup runs.
bool AddEnginePageRows(PageModelNode& list, const PAGE_RECORD& page);
