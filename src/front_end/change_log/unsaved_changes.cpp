#include "front_end/change_log/unsaved_changes.h"

#include <algorithm>

#include "front_end/dialogs/message_box.h"
#include "front_end/forms/engine_pages.h"
#include "platform/debug.h"
#include "resources/strings/dialogs.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/variables/variable_cache.h"

namespace {

const UnsavedVariable* FindUnsaved(uint32_t index) {
  const std::span<const UnsavedVariable> unsaved = VariablesNotSaved();
  const auto found = std::ranges::find(unsaved, index, &UnsavedVariable::index);
  return found == unsaved.end() ? nullptr : &*found;
}

ConstByteSpan RangeOf(ConstByteSpan bytes, const ChangeLine& line) {
  return ClampedRange(bytes, line.offset, line.width);
}

// A setting of a variable that its driver did not keep as a whole is kept when the driver gives
// it back as sent, or when its driver changed NVRAM while holding it so: its form's own save row.
bool IsKept(const UnsavedVariable& variable, const ChangeLine& line) {
  if (variable.failure != SaveFailure::kNotKeptByDriver) return false;
  const ConstByteSpan sent = RangeOf(variable.sent, line);
  return std::ranges::equal(sent, RangeOf(gVariableCache[line.variable_index], line)) ||
         std::ranges::equal(sent, RangeOf(LastValueKeptInNvram(line.variable_index), line));
}

// The place of a variable that no line shows: the title of the first page with a setting in it.
std::u16string PlaceOfVariable(uint32_t index) {
  const PAGE_RECORD* found = nullptr;
  for (const PAGE_RECORD& page : Pages()) {
    if (found || !page.is_bound()) continue;
    for (const CONTROL_RECORD& control : PageControls(page)) {
      if (control.variable_index == index && GetControlStorageWidth(control) != 0) found = &page;
    }
  }
  return found ? GetPageTitle(*found) : std::u16string(Variables().find(index)->name);
}

}  // namespace

SortedChanges SortChangesBySave(const std::vector<ChangeLine>& listed) {
  SortedChanges sorted;
  for (const ChangeLine& line : listed) {
    const UnsavedVariable* variable = FindUnsaved(line.variable_index);
    if (!variable || IsKept(*variable, line)) {
      sorted.stored.push_back(line.text);
    } else {
      sorted.unsaved.push_back({line, variable->failure});
    }
  }
  for (const UnsavedVariable& variable : VariablesNotSaved()) {
    const bool listed_line =
        std::ranges::count(listed, variable.index, &ChangeLine::variable_index);
    if (variable.failure == SaveFailure::kNotKeptByDriver || listed_line ||
        !Variables().find(variable.index)) {
      continue;
    }
    sorted.unsaved.push_back({{.text = GetOwnText(StringId::kUnlistedSettings),
                               .place = PlaceOfVariable(variable.index),
                               .variable_index = variable.index},
                              variable.failure});
  }
  return sorted;
}

void ShowUnsavedChanges(const std::vector<UnsavedChange>& unsaved) {
  if (unsaved.empty()) return;
  // The lines of one place and reason go under one heading, in the order of the list.
  std::vector<UnsavedChange> grouped = unsaved;
  std::ranges::stable_sort(grouped, [&unsaved](const UnsavedChange& a, const UnsavedChange& b) {
    const auto first = [&](const UnsavedChange& change) {
      return std::ranges::find_if(unsaved,
                                  [&](const UnsavedChange& other) {
                                    return other.line.place == change.line.place &&
                                           other.failure == change.failure;
                                  }) -
             unsaved.begin();
    };
    return first(a) < first(b);
  });
  std::vector<std::u16string> lines;
  const UnsavedChange* heading = nullptr;
  for (const UnsavedChange& change : grouped) {
    if (!heading || heading->line.place != change.line.place ||
        heading->failure != change.failure) {
      heading = &change;
      lines.push_back(change.line.place + u" (" + GetOwnText(SaveFailureText(change.failure)) +
                      u"):");
      // The place and the reason, never the values, which a driver's setting may keep secret.
      DebugPrint("Setup: not saved: \"%s\" (%s)\n", change.line.place,
                 GetOwnText(SaveFailureText(change.failure)));
    }
    lines.push_back(u"  " + change.line.text);
  }
  ShowMessageBoxText(StringId::kSettingsNotSavedTitle, NotSavedBoxText(lines, u"…"));
}
