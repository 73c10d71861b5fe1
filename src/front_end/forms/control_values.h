// The value part of a row: it shows what the variable cache holds, and stores what the user enters.
#pragma once

#include "front_end/forms/mirrored_control.h"
#include "front_end/page_model/node.h"
#include "toolkit/values/value_record.h"

// Appends the row's value node, whose widget and item suit the control's kind. Kinds without a
// value get none.
void SetItemPresentation(PageModelNode& row, const Ref<MirroredControl>& control, uint16_t form_id);

// Offers the entries of an ordered list in their order, and moves the one chosen to the top.
void ReorderOrderedList(const MirroredControl& control);

// How a numeric is written, and the integer type of its width and sign.
DisplayBase GetNumericBase(const CONTROL_RECORD& control);
ValueType GetNumericType(const CONTROL_RECORD& control);
