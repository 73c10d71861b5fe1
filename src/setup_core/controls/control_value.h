// A control's value outside the plain cache accessors.
#pragma once

#include <string>

#include "setup_core/data/records.h"

// The width of the control's value by its kind; for an ordered list, the most entries it takes.
size_t GetControlValueWidth(const CONTROL_RECORD& control);

// The bytes that so many entries of an ordered list take. 0 entries, or too many, stand for all.
size_t GetOrderedListWidth(const CONTROL_RECORD& control, size_t entries);

// The bytes that the control occupies in its variable: GetIfrStorageWidth(), or for an ordered
// list the room for all its entries.
size_t GetControlStorageWidth(const CONTROL_RECORD& control);

// The working value of a string or password, up to its terminator.
std::u16string GetControlText(const CONTROL_RECORD& control);

// Brings the cached value up to date with the store. When it already is, an interactive control's
// driver is asked for the value. EFI_UNSUPPORTED for a control that has no value.
EFI_STATUS RefreshControlValue(const CONTROL_RECORD& control);

// Routes an action's configuration string, if it has one.
EFI_STATUS RouteActionConfig(const CONTROL_RECORD& control);
