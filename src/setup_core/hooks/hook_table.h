// The rows of the hook table, which setup_host::GetHookTable() supplies.
#pragma once

#include <span>
#include <type_traits>
#include <variant>

#include "setup_core/hooks/hook_ids.h"

// One function registered for one id, as in {HOOK_ENGINE_LOADED, ResetPostText}. A function of the
// wrong type does not compile. A row without a function only makes the id present in the table.
class HookRow {
 public:
  template <typename Function>
  constexpr HookRow(HookId<Function> id, std::type_identity_t<Function>* function = nullptr)
      : id_(id.value), function_(function) {}

  constexpr uint32_t id() const { return id_; }

  template <typename Function>
  Function* function(HookId<Function>) const {
    Function* const* function = std::get_if<Function*>(&function_);
    return function ? *function : nullptr;
  }

 private:
  uint32_t id_;
  std::variant<PlainHook*, PasswordCheckHook*, KeyToActionHook*, ClickToActionHook*, PollHook*,
               QueryHook*, EncodePasswordHook*, ColorSchemeHook*, DefaultsHook*>
      function_;
};
