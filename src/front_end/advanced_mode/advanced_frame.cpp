/*
 * Builds the node tree of the advanced mode's frame, gives its parts their behaviour, and passes
 * keys, ticks and button presses on to the code for forms and menus. The tree hangs from
 * gAdvancedFrame, which has to be built before a form or help line can be shown in it.
 * gCurrentFormNode is null while no form is shown, and the handlers test it before they use it.
 */
#include "front_end/advanced_mode/advanced_frame.h"

#include "front_end/advanced_mode/faq_button.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/advanced_mode/hardware_monitor.h"
#include "front_end/advanced_mode/menu_bar.h"
#include "front_end/change_log/change_log_pages.h"
#include "front_end/dialogs/setup_actions.h"
#include "front_end/easy_mode/easy_mode_page.h"
#include "front_end/forms/control_item.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/page_model/dispatch.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "post_boot/flow/boot_flows.h"
#include "post_boot/host.h"
#include "resources/pages/advanced_frame.h"
#include "resources/strings/advanced_mode.h"
#include "setup_core/data/tables.h"

NodePtr gAdvancedFrame;
PageModelItem* gAdvancedFocusItem = nullptr;

namespace {

using namespace advanced_frame;

// Built with the frame, so that the first visit to a menu is as quick as any other.
constexpr uint16_t kMenuForms[] = {form_id::kStart,   form_id::kTweaker, form_id::kAdvanced,
                                   form_id::kMonitor, form_id::kBoot,    form_id::kTool,
                                   form_id::kExit};

class FrameItem final : public PageModelItem {
 public:
  void OnEscape() override {
    // LeaveCurrentForm also returns true when it has only asked about unsaved changes, so the exit
    // request appears just when there was no form to go back to.
    if (!LeaveCurrentForm()) ConfirmExitRequest();
  }

  void OnTick() override {
    if (!gRefreshEnabled || !gCurrentFormNode) return;
    // Removing the shown form sets gCurrentFormNode to null, so it is tested again after the
    // refresh.
    if (RefreshTimedControls(*gCurrentFormNode) && gCurrentFormNode) {
      ApplyNodeUpdates(*gCurrentFormNode);
    }
  }

  void RestoreFocus() override {
    const PAGE_RECORD* page = gCurrentFormNode ? FindBoundPage(gShownPageIndex) : nullptr;
    if (!page) return ShowStartForm();
    if (!RestoreFormFocus()) RestOnMenuEntry(*page);
  }
};

// Bound only so that it reports the focused control.
class FormHolderItem final : public PageModelItem {};

// The result is dereferenced untested, so the frame must exist and contain the id.
PageModelNode& Node(NodeId id) { return *FindNodeById(*gAdvancedFrame, id); }

// The frame's own table: the top strip, the holder of the menu bar and the forms, the bottom bar
// and the hardware monitor's frame.
NodePtr BuildAdvancedTopBar() { return BuildPage(kPage); }

}  // namespace

void BuildAdvancedFrame() {
  FreeAdvancedFrame();
  gAdvancedFrame = BuildAdvancedTopBar();
  gAdvancedFrame->SetItem<FrameItem>();
  Node(kFormHolder).SetItem<FormHolderItem>();
  Node(kFaqButton).SetItem<FaqButtonItem>();
  Node(kHotKeysButton)
      .SetItem<HintButtonItem>(StringId::kHotKeys, StringId::kHotKeysHint, OnHotKeysButton,
                               HintButtonItem::AtEdge::kMoveIn);
  BuildHwMonitorPanel(Node(kMonitor));

  SurveyEnginePages();
  BuildMenuBar();
  // BuildEnginePageNodes looks for the form area under gAdvancedFrame, so this has to follow its
  // assignment. The forms stay hidden until one is shown.
  for (const uint16_t form : kMenuForms) {
    if (const PAGE_RECORD* page = FindSetupFormPage(form)) BuildEnginePageNodes(page->page_id);
  }
}

void FreeAdvancedFrame() {
  // Clears the pointers to form nodes before the nodes go. The remembered rows are cleared too, so
  // HoldFrameNavigation has to run earlier if they are to survive.
  ResetFormPages();
  gAdvancedFocusItem = nullptr;
  gAdvancedFrame = nullptr;
}

void ShowAdvancedFrame() {
  if (gCurrentFormNode) RefreshNodeTexts(*gCurrentFormNode);
  ShowAsCurrentPage(gAdvancedFrame.get());
}

void ShowStartForm() {
  if (const PAGE_RECORD* chosen = FindBoundPage(gBootFlowStartPage);
      chosen && IsShowablePage(*chosen)) {
    if (OpenMenuAtPage(*chosen)) return;
    // No menu opened at the page, so the first entry gets the focus; the page's form comes last
    // and ends up as the current one.
    FocusFirstMenuEntry();
    return ShowEnginePage(chosen->page_id);
  }
  if (!FocusMenuEntry(form_id::kStart)) FocusFirstMenuEntry();
}

void OnLastModifiedButton() { ShowLastModifiedPage(); }

void OnEasyModeButton() { EnterEasyMode(); }

void OnHotKeysButton() { ShowGeneralHelp(); }

void ShowHelpLine(std::u16string text) { SetNodeText(Node(kHelpLine), std::move(text)); }

void ExitCurrentForm() {
  // Goes back directly, without the question about unsaved changes that LeaveCurrentForm may ask
  // first.
  if (gCurrentFormNode && !GoBackOneForm()) ConfirmQuitToStartPage();
}
