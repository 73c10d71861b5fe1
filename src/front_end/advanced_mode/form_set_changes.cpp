#include "front_end/advanced_mode/form_set_changes.h"

#include <algorithm>
#include <vector>

#include "platform/heap_places.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/unstored_variable.h"
#include "setup_core/variables/variable_cache.h"

namespace {

// The bytes of a variable that a value took.
struct UserChange {
  EFI_HII_HANDLE form_set = nullptr;
  uint32_t variable = 0;
  size_t offset = 0;
  size_t width = 0;

  bool operator==(const UserChange&) const = default;
};

std::vector<UserChange> user_changes;

bool IsStillThere(const UserChange& change) {
  return change.variable < Variables().size() &&
         Variables()[change.variable].hii_handle == change.form_set;
}

// Whether the bytes of the change are not yet what the store holds.
bool IsUnsaved(const UserChange& change) {
  const std::vector<uint8_t> stored = ReadSetupVariable(change.variable);
  const std::vector<uint8_t> working = CopyVariableCacheEntry(change.variable);
  const size_t end = change.offset + change.width;
  if (stored.size() < end || working.size() < end) return false;
  const auto offset = static_cast<ptrdiff_t>(change.offset);
  return !std::equal(stored.begin() + offset, stored.begin() + static_cast<ptrdiff_t>(end),
                     working.begin() + offset);
}

}  // namespace

void NoteUserChange(const CONTROL_RECORD& control) {
  const uint32_t index = control.variable_index;
  if (index >= Variables().size() || IsUnstoredVariable(index)) return;
  const VARIABLE_RECORD& variable = Variables()[index];
  // The board's own variables wait for the save of the whole setup.
  if (!variable.hii_handle || IsEfiVariableStore(index, variable)) return;
  const UserChange change{variable.hii_handle, index, GetIfrVarOffset(control),
                          GetControlStorageWidth(control)};
  if (change.width != 0 && std::ranges::count(user_changes, change) == 0) {
    const ScopedKeptHeap kept_heap;  // The changes are kept through a boot.
    user_changes.push_back(change);
  }
}

bool HasUnsavedChanges(EFI_HII_HANDLE form_set) {
  return std::ranges::any_of(user_changes, [form_set](const UserChange& change) {
    return change.form_set == form_set && IsStillThere(change) && IsUnsaved(change);
  });
}

void DropUnsavedChanges(EFI_HII_HANDLE form_set) {
  // The whole variable, for the values that the form computes from those entered.
  for (const UserChange& change : user_changes) {
    if (change.form_set == form_set && IsStillThere(change)) {
      RefreshVariableCacheEntry(change.variable);
    }
  }
  std::erase_if(user_changes,
                [form_set](const UserChange& change) { return change.form_set == form_set; });
}

void ForgetUserChanges() { user_changes.clear(); }
