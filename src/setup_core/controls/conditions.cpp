#include "setup_core/controls/conditions.h"

#include "resources/strings/common.h"
#include "setup_core/data/tables.h"
#include "setup_core/expressions/evaluator.h"
#include "setup_core/expressions/map_evaluator.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_offsets.h"

namespace {

using State = CONTROL_CONDITION_STATE;

bool Holds(const CONTROL_RECORD& control, const IfrOp* condition) {
  EXPRESSION_VALUE result;
  EvaluateExpression(control, condition, &result);
  return result.is_arithmetic() && result.number != 0;
}

State StateByAccessRule(AccessRule rule) {
  if (rule == AccessRule::kAlwaysShown || !setup_host::IsAccessRestricted()) return State::kShown;
  return rule == AccessRule::kGreyedForUser ? State::kGreyed : State::kHidden;
}

// What a condition that holds makes of the controls inside it.
State StateOf(const IfrOp* condition) {
  switch (condition->OpCode) {
    case EFI_IFR_GRAY_OUT_IF_OP:
      return State::kGreyed;
    case EFI_IFR_INCONSISTENT_IF_OP:
      return State::kInconsistent;
    case EFI_IFR_NO_SUBMIT_IF_OP:
      return State::kNoSubmit;
    default:
      return State::kHidden;
  }
}

// Of the conditions between `outermost` and `target` that hold, hiding wins over greying.
State EvaluateNest(const CONTROL_RECORD& control, const IfrOp* outermost, const IfrOp* target) {
  State state = State::kShown;
  for (const IfrOp* condition = FindEnclosingCondition(outermost, target); condition;
       condition = FindEnclosingCondition(NextOp(condition), target)) {
    if (!Holds(control, condition)) continue;
    state = StateOf(condition);
    if (state != State::kGreyed) break;
  }
  return state;
}

bool ShowFailedCheck(const PAGE_RECORD& page, State failure, uint16_t title_id) {
  if (!page.is_bound()) return false;
  for (const CONTROL_RECORD& control : PageControls(page)) {
    if (!control.is_check() || EvaluateControlConditions(control) != failure) continue;
    const auto text_id = IfrField<uint16_t>(control.condition, ifr_offset::kOperand);
    setup_host::ShowMessage(GetOwnText(title_id), GetHiiText(control.hii_handle, text_id));
    return true;
  }
  return false;
}

}  // namespace

State EvaluateControlConditions(const CONTROL_RECORD& control) {
  if (control.has_flag(kControlHasMapExpressions)) RunMapExpressions(control);
  if (control.access_rule() != AccessRule::kNone) return StateByAccessRule(control.access_rule());
  if (!control.condition) return State::kShown;
  if (control.opcode) return EvaluateNest(control, control.condition, control.opcode);
  // A check has no opcode to walk to. One that lies inside another condition is silenced by it.
  return Holds(control, control.condition) ? StateOf(control.condition) : State::kShown;
}

State GetOptionCondition(const CONTROL_RECORD& control, const IfrOp* suppress_if,
                         const IfrOp* option) {
  return EvaluateNest(control, suppress_if, option);
}

bool ShowInconsistencyError(const PAGE_RECORD& page) {
  return ShowFailedCheck(page, State::kInconsistent, StringId::kInconsistencyError);
}

bool ShowSubmitError() {
  for (const PAGE_RECORD& page : Pages()) {
    if (ShowFailedCheck(page, State::kNoSubmit, StringId::kSubmitError)) return true;
  }
  return false;
}
