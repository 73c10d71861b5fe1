// Setup controls that do more than change a value.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/special_controls.h"
#include "setup_core/controls/special_record.h"
#include "setup_core/data/records.h"

// Calls the function registered under the key, if there is one.
void RunSpecialFunction(uint16_t key);

// The typed actions after which the control's target page still opens: the driver callback and the
// choice of a legacy group, a drive, a driver or one of its controllers. Other types do nothing.
void ApplySpecialSelection(CONTROL_RECORD& control, SpecialControlType type, uint16_t key);

// The paths of a record with kSpecialFilePaths.
std::vector<std::u16string_view> SpecialFilePaths(const SPECIAL_CONTROL_RECORD& record);

// Runs a control's special action for the text-mode browser. Returns true when that has used up
// the control's activation.
bool DispatchSpecialControl(CONTROL_RECORD& control);
