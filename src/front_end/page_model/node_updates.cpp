#include "front_end/page_model/node_updates.h"

#include "front_end/page_model/dispatch.h"
#include "front_end/page_model/widget_factory.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/timing/deferred_call.h"

namespace {

CWidget* ParentWidgetOf(const PageModelNode& node) {
  const PageModelNode* parent = node.parent();
  if (!parent) return GetRootControl() ? GetRootControl()->GetPageArea() : nullptr;
  if (parent->type() == WidgetType::kBareWidget) return parent->widget();
  return parent->control() ? parent->control()->GetContentWidget() : nullptr;
}

void BindNode(PageModelNode& node) {
  CBaseControl* control = node.control();
  if (!control) return;
  control->SetCallbackUser(node.item());
  control->ApplyAttributes(node.attributes);
  // Known from the start, so that the focus order is that of the nodes.
  control->SetFocusable(node.item()->IsFocusable());
  if (!node.item()->IsBound()) return;
  // A control can outlive its node by an event, so it holds the item itself.
  control->SetCallback(
      [item = Ref<PageModelItem>(node.item())](void*, OwnerEvent event, void* parameter) {
        DispatchNodeEvent(item, event, parameter);
      });
}

// What it takes to show a control of this type a new value.
UpdateLevel LevelForNewValue(WidgetType type) {
  switch (type) {
    case WidgetType::kListBox:
    case WidgetType::kComboBox:
    case WidgetType::kEditBox:
    case WidgetType::kTextArea:
    case WidgetType::kValueDial:
    case WidgetType::kPackPanel:
      return UpdateLevel::kConfigure;
    case WidgetType::kStaticText:
    case WidgetType::kTextButton:
    case WidgetType::kSlideSwitch:
    case WidgetType::kDatePicker:
    case WidgetType::kTimePicker:
    case WidgetType::kLevelBar:
    case WidgetType::kClickableValueLabel:
    case WidgetType::kLabelledImage:
    case WidgetType::kImageButton:
    case WidgetType::kTreeNode:
      return UpdateLevel::kText;
    case WidgetType::kSetupPage:
      return UpdateLevel::kState;
    default:
      return UpdateLevel::kNone;
  }
}

void RecreateWidgets(PageModelNode& node) {
  GetEventLoop().ForgetPointerHover();
  DestroyNodeWidgets(node);
  CreateSubtreeWidgets(node);
  ApplyNodeUpdates(node);
}

void RefreshNodeFocusable(PageModelNode& node) {
  node.control()->SetFocusable(node.item()->IsFocusable());
}

}  // namespace

void CreateSubtreeWidgets(PageModelNode& node) {
  if (!node.widget()) {
    CWidget* parent = ParentWidgetOf(node);
    if (!parent) return;
    CreateNodeWidget(node, parent);
    BindNode(node);
    node.TakeLevel();
    node.Raise(UpdateLevel::kConfigure);
  }
  ForEachChildNode(node, CreateSubtreeWidgets);
}

void ApplyNodeUpdates(PageModelNode& node) {
  if (!node.widget()) return;
  switch (node.TakeLevel()) {
    case UpdateLevel::kNone:
      break;
    case UpdateLevel::kState:
      RefreshNodeState(node);
      break;
    case UpdateLevel::kText:
      RefreshNodeText(node);
      RefreshNodeState(node);
      break;
    case UpdateLevel::kConfigure:
      ReconfigureNode(node);
      break;
    case UpdateLevel::kRecreate:
      RecreateWidgets(node);
      return;
  }
  ForEachChildNode(node, ApplyNodeUpdates);
}

void RefreshNodeTexts(PageModelNode& node) {
  node.Raise(LevelForNewValue(node.type()));
  ForEachChildNode(node, RefreshNodeTexts);
}

void RefreshSubtree(PageModelNode& node) {
  RefreshNodeTexts(node);
  ApplyNodeUpdates(node);
}

void RefreshNodeState(PageModelNode& node) {
  CBaseControl* control = node.control();
  if (!control) return;
  const ControlState state = node.item()->State();
  node.item()->StoreState(state);
  control->SetState(state);
  control->RefreshFocusable();
}

void RefreshNodeText(PageModelNode& node) {
  CBaseControl* control = node.control();
  if (!control) return;
  if (std::optional<ItemValue> value = node.item()->GetItemText()) {
    control->SetValueKind(value->type);
    control->SetData(std::move(value->data));
  }
}

void ReconfigureNode(PageModelNode& node) {
  CBaseControl* control = node.control();
  if (!control) return;
  if (std::optional<ValueRecord> options = node.item()->BuildNodeOptions()) {
    control->SetValueRecord(std::move(*options));
  }
  RefreshNodeText(node);
  RefreshNodeFocusable(node);
  RefreshNodeState(node);
}

void SetNodeState(PageModelNode& node, ControlState state) {
  node.item()->StoreState(state);
  RefreshNodeState(node);
}

void RegisterFocusables(PageModelNode& node) {
  if (CBaseControl* control = node.control()) control->RefreshFocusable();
  ForEachChildNode(node, RegisterFocusables);
}

void FocusNode(const PageModelNode& node) {
  if (node.widget()) GetEventLoop().SetFocus(node.widget());
}

CWidget* FocusedWidget() { return GetEventLoop().FocusListQuery(FocusQuery::kFocused); }

void RevealFocusedWidget() {
  // The lists must have their final heights first.
  GetDeferredCallQueue().RunPending();
  CWidget* focused = FocusedWidget();
  CControl* container = focused ? focused->GetAncestorDelegate() : nullptr;
  if (!container) return;
  gFocusTrailWidget = container->GetWidget();
  container->GetWidget()->OnMessage(WidgetMessage::kRevealFocus);
}
