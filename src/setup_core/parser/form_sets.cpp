#include "setup_core/parser/form_sets.h"

#include "platform/heap_places.h"
#include "platform/pool.h"
#include "setup_core/browser/form_browser.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/hii/hii_protocols.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/parser/package_notify_queue.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/parser/parsed_form_sets.h"
#include "setup_core/parser/prebuilt_pages.h"
#include "setup_core/parser/refresh_events.h"
#include "setup_core/parser/retired_memory.h"
#include "setup_core/parser/root_page.h"

namespace {

std::vector<EFI_HII_HANDLE> ListAllHiiHandles() {
  std::vector<EFI_HII_HANDLE> handles;
  size_t size = 0;
  const auto list = [&] {
    handles.resize(size / sizeof(EFI_HII_HANDLE));
    return gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_TYPE_ALL, nullptr, &size,
                                          handles.data());
  };
  if (list() != EFI_BUFFER_TOO_SMALL || !HasRoomFor(size) || EFI_ERROR(list())) handles.clear();
  return handles;
}

void CollectHiiHandles() {
  for (const EFI_HII_HANDLE handle :
       gSendFormHandles.empty() ? ListAllHiiHandles() : gSendFormHandles) {
    std::optional<FormPackage> package = FormPackage::GetFormSetPackage(handle);
    if (package && !FindParsedFormSet(handle)) {
      gParsedFormSets.push_back({handle, std::move(package)});
    }
  }
}

}  // namespace

EFI_STATUS ParseAllFormSets() {
  const ScopedKeptHeap kept_heap;  // The parsed forms last the setup.
  if (!gSetupData) return EFI_NOT_READY;
  if (AreFormSetsParsed()) FreeParsedFormSets();
  if (const EFI_STATUS status = RegisterPackageNotifies(); EFI_ERROR(status)) return status;
  CollectHiiHandles();

  BuildTables tables = BuildTables::FromSetupData();
  BindPrebuiltPages(tables);
  for (PARSED_FORM_SET& form_set : gParsedFormSets) {
    if (!form_set.parsed) ParseLive(tables, form_set);
  }
  tables.Finish();
  FreeRetiredBlocks();
  PublishDynamicPageCount();
  return EFI_SUCCESS;
}

void FreeParsedFormSets() {
  UnregisterPackageNotifies();
  DropAllPackageNotifies();
  CloseAllRefreshEvents();
  FreeRebuiltTables();
  FreeRootPageLinks();
  FreeControlIfrCopies();
  gParsedFormSets.clear();
}

std::optional<FormSetTexts> GetFormSetTitle(EFI_HII_HANDLE handle) {
  const PARSED_FORM_SET* form_set = FindParsedFormSet(handle);
  if (!form_set || !form_set->package) return std::nullopt;
  const IfrOp* op = form_set->package->form_set();
  return FormSetTexts{IfrField<uint16_t>(op, ifr_offset::kFormSetTitle),
                      IfrField<uint16_t>(op, ifr_offset::kFormSetHelp)};
}
