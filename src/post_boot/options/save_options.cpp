#include "post_boot/options/save_options.h"

#include <algorithm>

#include "platform/protocol.h"
#include "platform/variable.h"
#include "post_boot/options/boot_menu_items.h"
#include "post_boot/options/option_tables.h"
#include "post_boot/services/post_service.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/boot/order_views.h"
#include "setup_core/variables/variable_cache.h"

namespace {

constexpr char16_t kSuccessTitle[] = u"SUCCESS";

// An option that the user has deleted and not yet saved.
struct DeletedOption {
  const OptionKind* kind;
  size_t table_index;
  BOOT_OPTION option;
};

std::vector<DeletedOption> gDeletedOptions;

// Changing the table moves its records, so the override option is found again by its number.
class KeepBootOverride {
 public:
  KeepBootOverride() {
    if (const BOOT_OPTION* option = GetBootOverrideOption()) number_ = option->number;
  }
  ~KeepBootOverride() { gBootOverrideOption = number_ ? FindBootOption(*number_) : nullptr; }

 private:
  std::optional<uint16_t> number_;
};

bool RemoveOption(const OptionKind& kind, uint16_t number) {
  const auto option = std::ranges::find(kind.table, number, &BOOT_OPTION::number);
  std::vector<uint16_t> view = ReadOrderView(kind);
  if (!LocateProtocol<POST_SERVICE_PROTOCOL>() || option == kind.table.end() ||
      option->is_legacy() || view.empty()) {
    return false;
  }

  // A disabled option is in the view as one of the markers.
  auto place = std::ranges::find(view, number);
  if (place == view.end()) place = std::ranges::find(view, kind.disabled_marker);
  if (place != view.end()) view.erase(place);

  const KeepBootOverride keep;
  gDeletedOptions.push_back({&kind, size_t(option - kind.table.begin()), std::move(*option)});
  kind.table.erase(option);
  MoveHiddenOptionsToEnd(kind, view);
  gVariableCache.Assign(kind.order_variable, EncodeOrder(view));
  return true;
}

bool CacheCount(VariableIndex variable, uint16_t count) {
  return !EFI_ERROR(SetVariableValue(variable, 0, sizeof(count), &count));
}

}  // namespace

bool SaveBootOptions() { return SaveAllSettings(); }

void DeleteBootOption(uint16_t number) {
  if (!RemoveOption(kBootOptionKind, number)) return;
  CacheCount(kBootOptionCountVariable, gBootOptions.size());
  if (CacheCount(kBootMenuItemCountVariable, CountBootMenuItems())) {
    AskThroughPostService(kSuccessTitle, u"Boot Option Deleted Successfully", kPostBoxOk);
  }
}

void DeleteDriverOption(uint16_t number) {
  if (RemoveOption(kDriverOptionKind, number) &&
      CacheCount(kDriverOptionCountVariable, gDriverOptions.size())) {
    AskThroughPostService(kSuccessTitle, u"Driver Deleted Successfully", kPostBoxOk);
  }
}

void EraseDeletedOptions() {
  if (gDeletedOptions.empty()) return;
  for (const DeletedOption& deleted : gDeletedOptions) {
    DeleteNvram(OptionVariableName(*deleted.kind, deleted.option.number).c_str(),
                kGlobalVariableGuid);
  }
  gDeletedOptions.clear();
  WriteOptionCounts();
}

void RestoreDeletedOptions() {
  if (gDeletedOptions.empty()) return;
  const KeepBootOverride keep;
  for (; !gDeletedOptions.empty(); gDeletedOptions.pop_back()) {
    auto& [kind, table_index, option] = gDeletedOptions.back();
    kind->table.insert(kind->table.begin() + std::min(table_index, kind->table.size()),
                       std::move(option));
    // The view was read again while the option was still missing.
    MarkDisabledEntries(kind->order_variable, gVariableCache[kind->order_variable]);
  }
}
