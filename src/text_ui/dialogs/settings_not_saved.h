// Telling the user which settings a save from the text screen did not store.
#pragma once

#include <span>

#include "setup_core/actions/setup_actions.h"

// An Ok box with a line for each place and reason, in the texts of the graphical setup's box.
void ShowSettingsNotSaved(std::span<const UnsavedVariable> unsaved);
