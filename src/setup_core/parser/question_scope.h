// What a statement's opcode and scope say about its control.
#pragma once

#include <optional>

#include "setup_core/data/records.h"
#include "setup_core/ifr/ifr_walk.h"
#include "support/bytes.h"

// Nothing for an opcode that makes no control, or that is too short for its fields.
std::optional<CONTROL_KIND> GetControlKind(const IfrOp* op);

// CONTROL_KIND_TAGGED_CHECKBOX or CONTROL_KIND_CHECKBOX, by the checkbox's scope.
CONTROL_KIND IsTaggedCheckbox(const IfrOp* checkbox);

// Fills in the flags, the device path, the value width and the default count of a question's
// control, whose handle, opcode and condition are set. Returns the default values in the form in
// which they follow the record.
Bytes ParseQuestionScope(CONTROL_RECORD& control);
