#include "setup_core/hooks/hooks.h"

#include <algorithm>

#include "setup_core/host.h"

namespace {

std::span<const HookRow> RowsOf(uint32_t id, std::span<const HookRow> table) {
  const auto has_id = [id](const HookRow& row) { return row.id() == id; };
  const auto first = std::find_if(table.begin(), table.end(), has_id);
  return {first, std::find_if_not(first, table.end(), has_id)};
}

}  // namespace

std::span<const HookRow> FindHookHandlers(uint32_t id) {
  const std::span<const HookRow> rows = RowsOf(id, setup_host::GetHookTable());
  return rows.empty() ? RowsOf(id, setup_host::GetDefaultHookHandlers()) : rows;
}

bool RaiseCheckPostPasswordHook() {
  bool any = false;
  for (const HookRow& row : FindHookHandlers(HOOK_CHECK_POST_PASSWORD.value)) {
    if (auto* function = row.function(HOOK_CHECK_POST_PASSWORD)) any |= function();
  }
  return any;
}
