#include "text_ui/browser/page_history.h"

#include <algorithm>
#include <vector>

#include "setup_core/data/tables.h"

namespace {

struct PAGE_HISTORY_ENTRY {
  EFI_HII_HANDLE hii_handle;
  uint16_t form_id;

  bool Names(const PAGE_RECORD& page) const {
    return page.hii_handle == hii_handle && page.form_id == form_id;
  }
};

// Each page was entered from the one before it.
std::vector<PAGE_HISTORY_ENTRY> gPageHistory;

auto FindEntry(const PAGE_RECORD& page) {
  return std::find_if(gPageHistory.begin(), gPageHistory.end(),
                      [&](const PAGE_HISTORY_ENTRY& entry) { return entry.Names(page); });
}

}  // namespace

std::optional<uint16_t> FindPageHistoryEntry(uint16_t page_index) {
  const PAGE_RECORD* page = Pages().find(page_index);
  if (!page) return std::nullopt;
  const auto entry = FindEntry(*page);
  if (entry == gPageHistory.end() || entry == gPageHistory.begin()) return std::nullopt;

  for (const PAGE_RECORD& candidate : Pages()) {
    if (std::prev(entry)->Names(candidate)) return candidate.page_id;
  }
  return std::nullopt;
}

EFI_STATUS PushPageHistory(uint16_t from, uint16_t to) {
  if (from == to) return EFI_SUCCESS;
  const PAGE_RECORD* page = Pages().find(to);
  if (!page || !page->is_bound()) return EFI_ABORTED;

  gPageHistory.erase(FindEntry(*page), gPageHistory.end());
  gPageHistory.push_back({page->hii_handle, page->form_id});
  return EFI_SUCCESS;
}

void ClearPageHistory() { gPageHistory.clear(); }
