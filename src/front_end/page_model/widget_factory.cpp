#include "front_end/page_model/widget_factory.h"

#include "toolkit/containers/fan_curve_container.h"
#include "toolkit/containers/horizontal_list_container.h"
#include "toolkit/containers/horizontal_strip_container.h"
#include "toolkit/containers/pack_panel_container.h"
#include "toolkit/containers/scroll_stack_container.h"
#include "toolkit/containers/setup_page_container.h"
#include "toolkit/containers/slide_panel_container.h"
#include "toolkit/containers/tree_node_container.h"
#include "toolkit/containers/vertical_list_container.h"
#include "toolkit/containers/wrap_panel_container.h"
#include "toolkit/controls/animated_image.h"
#include "toolkit/controls/busy_spinner.h"
#include "toolkit/controls/clock_display.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/curve_chart.h"
#include "toolkit/controls/date_picker.h"
#include "toolkit/controls/edit_box.h"
#include "toolkit/controls/image_button.h"
#include "toolkit/controls/labelled_image.h"
#include "toolkit/controls/layered_image_button.h"
#include "toolkit/controls/level_bar.h"
#include "toolkit/controls/list_box.h"
#include "toolkit/controls/shape_control.h"
#include "toolkit/controls/slide_switch.h"
#include "toolkit/controls/text_area.h"
#include "toolkit/controls/text_button.h"
#include "toolkit/controls/time_picker.h"
#include "toolkit/controls/value_dial.h"
#include "toolkit/controls/value_label.h"
#include "toolkit/core/root_control.h"

namespace {

template <typename Control>
CWidget* Create(CWidget* parent) {
  return CreateControl<Control>(parent)->GetWidget();
}

struct WidgetMaker {
  WidgetType type;
  CWidget* (*create)(CWidget* parent);
};

constexpr WidgetMaker kMakers[] = {
    {WidgetType::kStaticText, Create<CStaticText>},
    {WidgetType::kTextButton, Create<CTextButton>},
    {WidgetType::kSlideSwitch, Create<CSlideSwitch>},
    {WidgetType::kListBox, Create<CListBox>},
    {WidgetType::kStateImage, Create<CStateImage>},
    {WidgetType::kEditBox, Create<CEditBox>},
    {WidgetType::kComboBox, Create<CComboBox>},
    {WidgetType::kValueDial, Create<CValueDial>},
    {WidgetType::kDatePicker, Create<CDatePicker>},
    {WidgetType::kTimePicker, Create<CTimePicker>},
    {WidgetType::kLevelBar, Create<CLevelBar>},
    {WidgetType::kClickableValueLabel, Create<CClickableValueLabel>},
    {WidgetType::kTextArea, Create<CTextArea>},
    {WidgetType::kClockDisplay, Create<CClockDisplay>},
    {WidgetType::kCurveChart, Create<CCurveChart>},
    {WidgetType::kLabelledImage, Create<CLabelledImage>},
    {WidgetType::kShape, Create<CShapeControl>},
    {WidgetType::kBusySpinner, Create<CBusySpinner>},
    {WidgetType::kAnimatedImage, Create<CAnimatedImage>},
    {WidgetType::kLayeredImageButton, Create<CLayeredImageButton>},
    {WidgetType::kImageButton, Create<CImageButton>},
    {WidgetType::kPage, Create<CPageContainer>},
    {WidgetType::kVerticalList, Create<CVerticalListContainer>},
    {WidgetType::kHorizontalList, Create<CHorizontalListContainer>},
    {WidgetType::kPackPanel, Create<CPackPanelContainer>},
    {WidgetType::kHorizontalStrip, Create<CHorizontalStripContainer>},
    {WidgetType::kWrapPanel, Create<CWrapPanelContainer>},
    {WidgetType::kScrollStack, Create<CScrollStackContainer>},
    {WidgetType::kTreeNode, Create<CTreeNodeContainer>},
    {WidgetType::kFanCurve, Create<CFanCurveContainer>},
    {WidgetType::kSlidePanel, Create<CSlidePanelContainer>},
    {WidgetType::kSetupPage, Create<CTavoSetupPageContainer>},
};

}  // namespace

void CreateNodeWidget(PageModelNode& node, CWidget* parent) {
  if (node.type() == WidgetType::kBareWidget) {
    const Ref<CWidget> widget = CWidget::CreateRoot();
    widget->SetSize(GetRootControl()->GetScreenWidth(), GetRootControl()->GetScreenHeight());
    return node.SetWidget(widget.get());
  }
  for (const WidgetMaker& maker : kMakers) {
    if (maker.type == node.type()) return node.SetWidget(maker.create(parent));
  }
}
