/*
 * Keeps the favourites as small keys, made of opcode count, favourite key and form id, rather than
 * as pointers to controls. FavouriteFor makes such a key and ResolveFavourite searches the form
 * for the control that fits it. Adding and removing change only gFavourites and raise
 * gFavouritesChanged; SaveFavouriteList writes the list. A separate stored flag tells a list that
 * the user emptied from one that was never stored, and LoadFavourites uses it to decide on the
 * defaults.
 */
#include "front_end/favourites/favourite_list.h"

#include <algorithm>

#include "front_end/forms/engine_pages.h"
#include "front_end/forms/mirrored_control.h"
#include "platform/variable.h"
#include "setup_core/controls/condition_compare.h"
#include "setup_core/data/tables.h"

std::vector<MyFavEntry> gFavourites;
bool gFavouritesChanged = false;

namespace {

constexpr size_t kRoomForAdditions = 100;

struct DefaultFavourite {
  uint16_t prompt_id;  // In the form's own package.
  uint16_t form_id;

  bool operator==(const DefaultFavourite&) const = default;
};

using form_id::kAdvanced, form_id::kBoot, form_id::kTweaker;

// Matched by prompt and form together, as a prompt id alone does not say which form is meant.
constexpr DefaultFavourite kDefaultFavourites[] = {
    {1946, kTweaker}, {1991, kTweaker}, {1810, kTweaker},  {1814, kTweaker},
    {1813, kTweaker}, {1817, kTweaker}, {1820, kTweaker},  {1909, kTweaker},
    {195, 10038},     {502, kAdvanced}, {2846, kAdvanced}, {39, kBoot},
    {2286, kBoot},    {37, 10082},      {1745, 10082},     {1191, kBoot},
};

// The largest size the list may reach, set anew by LoadFavourites. Removing an entry makes room
// for another.
size_t capacity = kRoomForAdditions;

template <typename Range, typename T>
bool Contains(const Range& range, const T& wanted) {
  return std::find(std::begin(range), std::end(range), wanted) != std::end(range);
}

}  // namespace

// A statement without a scope has the same keys as the control after it, so it cannot be one.
bool CanBeFavourite(const CONTROL_RECORD& control) {
  return control.opcode && control.kind != CONTROL_KIND_PROMPT &&
         control.kind != CONTROL_KIND_TEXT && control.kind != CONTROL_KIND_SUBTITLE &&
         GetConditionCompareValue(control) != kDynamicListKey;
}

void LoadFavourites() {
  const std::optional<Bytes> stored = ReadNvram(kFavouritesName, kFrontEndVariableGuid);
  // The division drops an incomplete entry at the end of the stored bytes, and the copy below
  // takes only whole ones.
  gFavourites.assign(stored ? stored->size() / sizeof(MyFavEntry) : 0, {});
  if (!gFavourites.empty()) {
    std::memcpy(gFavourites.data(), stored->data(), ElementBytes(gFavourites).size());
  }
  // Must be set before the defaults are seeded, since AddFavourite checks it.
  capacity = gFavourites.size() + kRoomForAdditions;
  gFavouritesChanged = true;

  const bool all_deleted =
      ReadNvramAs<uint8_t>(kFavouritesDeletedName, kFrontEndVariableGuid).value_or(0) != 0;
  if (!stored && !all_deleted) SeedDefaultFavourites();
}

void SaveFavouriteList() {
  // An empty list deletes its variable, which alone would bring the defaults back.
  if (gFavourites.empty()) NoteFavouritesDeleted(true);
  WriteNvram(kFavouritesName, kFrontEndVariableGuid, kStoredRuntimeVariable,
             ElementBytes(gFavourites));
}

bool AddFavourite(const CONTROL_RECORD& control) {
  const MyFavEntry favourite = FavouriteFor(control);
  if (gFavourites.size() >= capacity || Contains(gFavourites, favourite)) return false;
  gFavourites.push_back(favourite);
  gFavouritesChanged = true;
  return true;
}

// Entries are compared by value, so pass a copy and not a reference into gFavourites, which shifts
// while it is being erased.
bool RemoveFavourite(const MyFavEntry& favourite) {
  if (std::erase(gFavourites, favourite) == 0) return false;
  gFavouritesChanged = true;
  return true;
}

void DeleteAllFavourites() {
  // ResolveFavourite serves as the test: a pointer to a control counts as true, and null keeps the
  // entry.
  std::erase_if(gFavourites, ResolveFavourite);
  gFavouritesChanged = true;
  NoteFavouritesDeleted(true);
}

void RecoverDefaultFavourites() {
  // The present entries go first, so that the defaults come in the order of the forms and not
  // behind the user's own. Entries that do not resolve stay in front.
  std::erase_if(gFavourites, ResolveFavourite);
  gFavouritesChanged = true;
  SeedDefaultFavourites();
  NoteFavouritesDeleted(false);
}

void NoteFavouritesDeleted(bool deleted) {
  const uint8_t value = deleted;
  WriteNvram(kFavouritesDeletedName, kFrontEndVariableGuid, kStoredBootVariable, BytesOf(value));
}

// Walks the forms and not the table, so defaults whose form or control is absent are passed over.
// AddFavourite refuses those already listed.
void SeedDefaultFavourites() {
  for (const PAGE_RECORD& page : Pages()) {
    if (!IsShowablePage(page)) continue;
    for (const CONTROL_RECORD& control : PageControls(page)) {
      const DefaultFavourite candidate = {GetControlPromptId(control), page.form_id};
      if (Contains(kDefaultFavourites, candidate) && CanBeFavourite(control)) AddFavourite(control);
    }
  }
}

MyFavEntry FavouriteFor(const CONTROL_RECORD& control) {
  const PAGE_RECORD* page = Pages().find(control.page_id);
  // The form id is stored instead of the page id, and is 0 when the control's page is not found.
  return {control.opcode_count, control.favourite_key, page ? page->form_id : uint16_t{0}};
}

const CONTROL_RECORD* ResolveFavourite(const MyFavEntry& favourite) {
  const PAGE_RECORD* page = FindSetupFormPage(favourite.form_id);
  if (!page) return nullptr;
  for (const CONTROL_RECORD& control : PageControls(*page)) {
    // CanBeFavourite is part of the match: a statement with the same keys may stand before the
    // control, and the search must go on past it.
    if (control.opcode_count == favourite.opcode_count &&
        control.favourite_key == favourite.favourite_key && CanBeFavourite(control)) {
      return &control;
    }
  }
  return nullptr;
}
