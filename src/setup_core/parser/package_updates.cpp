#include "setup_core/parser/package_updates.h"

#include <utility>

#include "platform/heap_places.h"
#include "setup_core/actions/callback_context.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/host.h"
#include "setup_core/parser/build_tables.h"
#include "setup_core/parser/control_store.h"
#include "setup_core/parser/package_notify_queue.h"
#include "setup_core/parser/parsed_form_sets.h"
#include "setup_core/parser/refresh_events.h"
#include "setup_core/parser/retired_memory.h"
#include "setup_core/variables/default_caches.h"

namespace {

struct FormIdentity {
  EFI_HII_HANDLE hii_handle;
  uint16_t form_id;
};

// The form that was on the screen when its form set was removed.
std::optional<FormIdentity> gPendingPage;
bool gApplyingNotifies;

void RemoveDynamicFormSet(PARSED_FORM_SET& form_set) {
  if (!form_set.package) return;
  const EFI_HII_HANDLE handle = form_set.hii_handle;
  CloseRefreshEvents(handle);
  for (PAGE_RECORD& page : Pages()) {
    if (page.hii_handle != handle) continue;
    setup_host::RetirePageNode(page);
    if (page.page_id == gShownPageIndex) gPendingPage = {handle, page.form_id};
    for (const uint32_t offset : page.control_offsets()) ReleaseControlRecord(offset);
    page.hii_handle = PlaceholderHandle();
  }
  RetireBlock(std::move(*form_set.package).Release());
  form_set.package.reset();
  form_set.parsed = form_set.dynamic = false;
}

// Pages of other form sets may link to the old pages of this one, or hang under them.
void RetargetFormReferences(BuildTables& tables, EFI_HII_HANDLE handle) {
  std::vector<uint16_t> successors(tables.pages.size(), kNoPage);
  for (const BuildPage& old_page : tables.pages) {
    if (old_page.header.hii_handle != PlaceholderHandle()) continue;
    for (const BuildPage& page : tables.pages) {
      if (page.header.hii_handle == handle && page.header.form_id == old_page.header.form_id &&
          page.header.form_set_index == old_page.header.form_set_index) {
        successors[old_page.header.page_id] = page.header.page_id;
      }
    }
  }
  const auto redirect = [&](uint16_t& index) {
    if (index < successors.size() && successors[index] != kNoPage) index = successors[index];
  };
  for (BuildPage& page : tables.pages) {
    if (!page.header.is_bound()) continue;
    redirect(page.header.parent_page_id);
    for (const uint32_t offset : page.control_offsets) redirect(ControlAt(offset).target_page_id);
  }
}

void ReparseFormSet(PARSED_FORM_SET& form_set) {
  const EFI_HII_HANDLE handle = form_set.hii_handle;
  const size_t old_variable_count = Variables().size();
  BuildTables tables = BuildTables::ReopenBuildTables();
  ParseLive(tables, form_set);
  RetargetFormReferences(tables, handle);
  tables.Finish();

  // The front end reads values as soon as it sees the new records.
  ResizeVariableCache(handle, old_variable_count);
  setup_host::RebindPageModel();
  for (PAGE_RECORD& page : Pages()) {
    if (page.hii_handle != handle) continue;
    if ((page.flags & kPageDynamic) && page.parent_page_id == kRootPage) {
      page.parent_page_id = gPlatformPagesParentId;
    }
    setup_host::BuildPageNode(page.page_id);
  }
}

// A form set that is gone again by now is passed over.
void AddDynamicFormSet(EFI_HII_HANDLE handle) {
  std::optional<FormPackage> package = FormPackage::GetFormSetPackage(handle);
  if (!package) return;
  PARSED_FORM_SET* form_set = FindParsedFormSet(handle);
  if (!form_set) form_set = &gParsedFormSets.emplace_back(PARSED_FORM_SET{handle});
  RemoveDynamicFormSet(*form_set);
  // The database may give a new form set the handle of one that was removed.
  form_set->prebuilt = HasPrebuiltPages(package->id().guid);
  form_set->package = std::move(package);
  ReparseFormSet(*form_set);
  FinishFormSetUpdate();
}

// The form comes back if it still exists; otherwise the list that led to it.
void ShowPendingPage() {
  const std::optional<FormIdentity> pending = std::exchange(gPendingPage, std::nullopt);
  if (!pending) return;
  uint16_t index = gPlatformPagesParentId;
  for (const PAGE_RECORD& page : Pages()) {
    if (page.hii_handle != pending->hii_handle || page.form_id != pending->form_id) continue;
    index = page.page_id;
    break;
  }
  setup_host::ShowPage(index);
}

}  // namespace

bool ApplyPendingPackageNotifies() {
  const ScopedKeptHeap kept_heap;  // Forms parsed again last the setup.
  if (!gPackageNotifyPending || gInConfigAccess || gInFormCallback || gApplyingNotifies) {
    return false;
  }
  const ScopedFlag applying(gApplyingNotifies);
  const std::vector<PACKAGE_NOTIFY_NODE> nodes = ProcessPendingPackageNotifies();
  if (nodes.empty() || !AreFormSetsParsed()) return false;

  FreeRetiredBlocks();
  for (const PACKAGE_NOTIFY_NODE& node : nodes) {
    if (!node.is_removal()) {
      AddDynamicFormSet(node.hii_handle);
    } else if (PARSED_FORM_SET* form_set = FindParsedFormSet(node.hii_handle)) {
      FinishFormSetUpdate();
      RemoveDynamicFormSet(*form_set);
    }
  }
  PublishDynamicPageCount();
  ShowPendingPage();
  return true;
}

// What the queue hands over is left unapplied.
void DropAllPackageNotifies() { ProcessPendingPackageNotifies(); }

EFI_STATUS FinishFormSetUpdate() {
  if (!AreFormSetsParsed()) return EFI_UNSUPPORTED;
  for (PAGE_RECORD& page : Pages()) {
    if (page.hii_handle != PlaceholderHandle()) continue;
    page.hii_handle = nullptr;
    // The slots of its controls go to other pages.
    page.control_count = 0;
  }
  return EFI_SUCCESS;
}
