// One-of controls whose choices are only known at run time. Each carries one choice as a template.
// The builders point the control at a copy of its opcodes with the real choices.
#pragma once

#include <cstddef>
#include <cstdint>

#include "setup_core/data/records.h"

// Rows of an order: every option that is not hidden, then "Disabled". The choice at table index
// `current` becomes the default.
void BuildBootOptionOneOf(CONTROL_RECORD& control, size_t current);
void BuildDriverOptionOneOf(CONTROL_RECORD& control, size_t current);

// The same over the devices of gBootOverrideOption. The control's offset, which must be twice the
// row, is moved into that option's group.
void BuildLegacyDeviceOneOf(CONTROL_RECORD& control, size_t current);

// The control's own first choice, then every option that is not hidden, valued by its number.
void BuildDeleteBootOptionOneOf(CONTROL_RECORD& control);
void BuildDeleteDriverOptionOneOf(CONTROL_RECORD& control);

// The platform's languages. The control's texts move into the driver's own package.
void BuildOneOfFromTable(CONTROL_RECORD& control);

// An option's name as a string of the package; ids are used again where that is safe.
uint16_t GetBootOptionStringId(EFI_HII_HANDLE package, size_t index);
uint16_t GetDriverOptionStringId(EFI_HII_HANDLE package, size_t index);
