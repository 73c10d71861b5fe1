#include "text_ui/dialogs/settings_not_saved.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/debug.h"
#include "resources/strings/dialogs.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/variable_cache.h"
#include "text_ui/dialogs/message_box.h"
#include "text_ui/screen/text_layout.h"

namespace {

// The least of a place that a line keeps before the reason, which is cut instead.
constexpr size_t kLeastPlaceCells = 8;

constexpr uint8_t kLeftJustifiedOk =
    static_cast<uint8_t>(Justification::kLeft) << kBoxJustificationShift | kPostBoxOk;

// The box shows strings of a package, so its text takes one string of the driver's own.
uint16_t gTextId = 0;

// The titles of the pages with a setting of the variable that reads otherwise than its store last
// held: where the user changed what was not stored. When none does, as when a driver gave its old
// value back, the first page with a setting in the variable, else the variable's name.
std::vector<std::u16string> PlacesOfVariable(uint32_t index) {
  std::vector<std::u16string> changed;
  std::u16string first;
  const ConstByteSpan working = gVariableCache[index];
  const ConstByteSpan stored = LastStoredValue(index);
  for (const PAGE_RECORD& page : Pages()) {
    if (!page.is_bound()) continue;
    for (const CONTROL_RECORD& control : PageControls(page)) {
      const size_t width = GetControlStorageWidth(control);
      if (control.variable_index != index || width == 0) continue;
      std::u16string title = GetHiiText(page.hii_handle, page.title_id);
      if (title.empty()) continue;
      if (first.empty()) first = title;
      const size_t offset = GetIfrVarOffset(control);
      if (!std::ranges::equal(ClampedRange(working, offset, width),
                              ClampedRange(stored, offset, width)) &&
          std::ranges::count(changed, title) == 0) {
        changed.push_back(std::move(title));
      }
    }
  }
  if (!changed.empty()) return changed;
  if (!first.empty()) return {first};
  const VARIABLE_RECORD* record = Variables().find(index);
  return {record ? std::u16string(record->name) : std::u16string()};
}

// A row of the box: the place, cut so that the reason stays whole where there is room for it.
std::u16string LineOf(std::u16string_view place, std::u16string_view reason) {
  const std::u16string tail = u" (" + std::u16string(reason) + u")";
  const size_t room = SaturatingSub(kMaxMessageBoxLineCells, TextCells(tail) + 2);
  if (room >= kLeastPlaceCells) return u"  " + Ellipsize(place, room) + tail;
  return Ellipsize(u"  " + std::u16string(place) + tail, kMaxMessageBoxLineCells);
}

// One line for each place and reason.
std::vector<std::u16string> LinesOf(std::span<const UnsavedVariable> unsaved) {
  std::vector<std::u16string> lines;
  for (const UnsavedVariable& variable : unsaved) {
    const std::u16string reason = GetOwnText(SaveFailureText(variable.failure));
    for (const std::u16string& place : PlacesOfVariable(variable.index)) {
      std::u16string line = LineOf(place, reason);
      if (std::ranges::count(lines, line) != 0) continue;
      // The place and the reason, never the values, which a driver's setting may keep secret.
      DebugPrint("Setup: not saved: \"%s\" (%s)\n", place, reason);
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace

void ShowSettingsNotSaved(std::span<const UnsavedVariable> unsaved) {
  if (unsaved.empty()) return;
  const std::vector<std::u16string> lines = LinesOf(unsaved);
  // The text console may lack the ellipsis glyph.
  const std::u16string text = NotSavedBoxText(lines, u"...");

  const uint16_t stored = SetStringInAllLanguages(OwnPackage(), gTextId, text);
  if (stored == kNoString) return;
  gTextId = stored;
  ShowQueryBox({.title_id = StringId::kSettingsNotSavedTitle, .text_id = gTextId},
               kLeftJustifiedOk);
}
