#include "front_end/favourites/tree_map.h"

#include <algorithm>

#include "front_end/favourites/favourite_list.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/forms/mirrored_control.h"

namespace {

// What these forms show depends on how they were reached, such as on the drive that was chosen.
constexpr uint16_t kClosedForms[] = {
    0, form_id::kNeverShown, 10022, 10023, 10024, 10025, 10027, 10028, 10039, 10074, 10251};

// `path` holds the forms above this one: forms may lead to each other.
std::vector<TreeMapEntry> MapPage(const PAGE_RECORD& page, std::vector<uint16_t> path) {
  path.push_back(page.form_id);
  const auto is_open = [&](const PAGE_RECORD* target) {
    return target && IsInFormSet(*target, kSetupFormSetGuid) &&
           std::count(path.begin(), path.end(), target->form_id) == 0 &&
           std::count(std::begin(kClosedForms), std::end(kClosedForms), target->form_id) == 0;
  };

  std::vector<TreeMapEntry> entries;
  for (const CONTROL_RECORD& control : PageControls(page)) {
    if (!CanBeFavourite(control) || GetControlPromptId(control) == 0) continue;
    entries.push_back({GetControlPrompt(control), FavouriteFor(control), {}});
    if (control.kind != CONTROL_KIND_REF) continue;
    const PAGE_RECORD* target = FindBoundPage(control.target_page_id);
    if (is_open(target)) entries.back().nested = MapPage(*target, path);
  }
  return entries;
}

}  // namespace

std::vector<TreeMapEntry> BuildTreeMap(const PAGE_RECORD& menu) { return MapPage(menu, {}); }
