#include "front_end/forms/control_item.h"

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/dialogs/password_dialog.h"
#include "front_end/forms/control_values.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/forms/references.h"
#include "front_end/startup/pointer_device.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "toolkit/containers/page_container.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/input/event_loop.h"

namespace {

// A value too long for its field is read whole below the help.
std::u16string HelpWithWholeValue(const PageModelNode& row, std::u16string help) {
  const PageModelNode* value = FindNodeByType(row, WidgetType::kEditBox);
  const auto* field = value ? value->control<CEditBox>() : nullptr;
  if (!field || !field->IsCut()) return help;
  if (!help.empty()) help += u'\n';
  return help.append(field->WholeText());
}

void RunAction(const CONTROL_RECORD& control) {
  RouteActionConfig(control);
  if (!control.is_interactive()) return;
  InvokeQuestionCallback(control, control.question_id, EngineAction::kChanging);
  RefreshCurrentPage();
}

PageModelNode* PreviousSibling(const PageModelNode& node) {
  PageModelNode* previous = nullptr;
  for (const NodePtr& sibling : node.parent()->children()) {
    if (sibling.get() == &node) break;
    previous = sibling.get();
  }
  return previous;
}

void RaiseIfOutOfDate(PageModelNode& part) {
  if (!part.control()) return;
  // The same choice may now stand among other options.
  if (part.type() == WidgetType::kComboBox) return part.Raise(UpdateLevel::kConfigure);
  const std::optional<ItemValue> value = part.item()->GetItemText();
  if (value && value->data != part.control()->GetData()) part.Raise(UpdateLevel::kText);
}

}  // namespace

std::optional<ControlState> GetItemConditionState(const CONTROL_RECORD& control) {
  switch (EvaluateControlConditions(control)) {
    case CONTROL_CONDITION_STATE::kShown:
      return control.has_flag(kControlReadOnly) ? ControlState::kDisabled : ControlState::kNormal;
    case CONTROL_CONDITION_STATE::kHidden:
      return ControlState::kHidden;
    case CONTROL_CONDITION_STATE::kGreyed:
      return ControlState::kDisabled;
    default:
      return std::nullopt;
  }
}

ControlState ControlItem::State() {
  // The row is brought up to date first, and its parts follow it.
  if (ControlItem* row = node()->parent()->item()->AsControlItem()) return row->stored_state();
  return GetItemConditionState(record()).value_or(stored_state());
}

void ControlItem::OnTextClicked() {
  if (CWidget* next = CWidget::FindNextFocusable(node()->widget())) GetEventLoop().SetFocus(next);
}

bool ControlItem::CountDownToRefresh() {
  if (refresh_countdown_ == 0 || --refresh_countdown_ != 0) return false;
  refresh_countdown_ = refresh_reload_;
  return OnRefreshDue();
}

std::optional<ItemValue> PromptItem::GetItemText() { return ItemValue::Text(mirror().Prompt()); }

bool PromptItem::IsFocusable() const {
  return node()->type() == WidgetType::kTextButton && !record().has_flag(kControlReadOnly);
}

void PromptItem::OnActivated(const void*) {
  switch (record().kind) {
    case CONTROL_KIND_REF:
      return FollowReference(mirror());
    case CONTROL_KIND_PASSWORD:
      return OpenPasswordDialog(record());
    case CONTROL_KIND_ACTION:
      return RunAction(record());
    case CONTROL_KIND_ORDERED_LIST:
      return ReorderOrderedList(mirror());
    default:
      return;
  }
}

void ControlRowItem::OnFocusChanged(bool focused) {
  ShowHelpLine(focused ? HelpWithWholeValue(*node(), mirror().Help()) : u"");
  if (focused) RememberFocusedRow(*node());
}

bool ControlRowItem::OnRefreshDue() {
  if (record().has_flag(kControlRefreshId) && record().refresh_countdown() == 0) {
    // The engine has fetched the value whenever its driver signalled; it only needs showing.
    if (gTransitionIdle) RefreshControlRow(*node(), /*with_prompts=*/false);
    return gTransitionIdle;
  }
  return record().kind == CONTROL_KIND_ACTION ? RunTimedAction() : RereadValue();
}

// The driver of such an action keeps the texts of the row above it up to date.
bool ControlRowItem::RunTimedAction() {
  const CONTROL_RECORD& control = record();
  const bool is_timed = control.condition &&
                        GetSuppressIfEqValue(control.condition, control.opcode) == kTimedActionKey;
  if (is_timed && control.is_interactive()) {
    InvokeQuestionCallbackSimple(control, control.question_id);
  }
  if (!node()) return false;
  if (PageModelNode* above = is_timed ? PreviousSibling(*node()) : nullptr) {
    ForEachChildNode(*above, [](PageModelNode& part) { part.Raise(UpdateLevel::kText); });
  }
  RefreshControlRow(*node(), is_timed);
  return true;
}

bool ControlRowItem::RereadValue() {
  const CONTROL_RECORD& control = record();
  const bool is_choice =
      control.kind == CONTROL_KIND_ONE_OF || control.kind == CONTROL_KIND_CHECKBOX;
  // The driver of these shows a reading by changing their texts.
  const bool shows_reading = is_choice || control.kind == CONTROL_KIND_STRING;
  if (!shows_reading) {
    if (EFI_ERROR(RefreshControlValue(control))) return false;
  } else if (!gTransitionIdle || (gShownFormId == form_id::kMonitor && IsPointerBusy())) {
    return false;
  } else if (is_choice && control.is_interactive()) {
    InvokeRefreshCallback(control, control.question_id);
  }
  if (node()) RefreshControlRow(*node(), shows_reading);
  return true;
}

void RefreshControlRow(PageModelNode& row, bool with_prompts) {
  if (!row.item()->AsControlItem()) return;
  const ControlState state = row.item()->State();
  if (state != row.item()->stored_state()) row.Raise(UpdateLevel::kState);
  ForEachChildNode(row, [&](PageModelNode& part) {
    ControlItem* item = part.item()->AsControlItem();
    if (!item) return;
    if (item->stored_state() != state) part.Raise(UpdateLevel::kState);
    if (with_prompts || !item->IsPrompt()) RaiseIfOutOfDate(part);
  });
}

bool RefreshTimedControls(PageModelNode& node) {
  const Ref<PageModelItem> item = node.item();
  bool changed = item->AsControlItem() && item->AsControlItem()->CountDownToRefresh();
  // A driver's callback may have had the form rebuilt.
  for (size_t i = 0; item->node() && i < node.children().size(); ++i) {
    changed |= RefreshTimedControls(*node.children()[i]);
  }
  return changed;
}
