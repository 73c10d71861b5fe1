// What a save did with the changes that were listed before it, and telling the user of those that
// it did not store.
#pragma once

#include <string>
#include <vector>

#include "front_end/change_log/change_log.h"
#include "setup_core/actions/setup_actions.h"

struct UnsavedChange {
  ChangeLine line;
  SaveFailure failure;
};

struct SortedChanges {
  // The texts of the lines whose settings are stored now, for the change log.
  std::vector<std::u16string> stored;
  std::vector<UnsavedChange> unsaved;
};

// Sorts the lines of BuildChangeLines(), taken before the save, by VariablesNotSaved(). A line of
// a refused variable is unsaved; one of a variable that its driver did not keep is unsaved when
// the driver gives back other bytes for its setting than it was sent. A refused variable without
// a listed line stands as a line of its own, for it may hold a change that no list shows.
SortedChanges SortChangesBySave(const std::vector<ChangeLine>& listed);

// The setup's message box, with each place, why its settings were not saved, and their lines.
void ShowUnsavedChanges(const std::vector<UnsavedChange>& unsaved);
