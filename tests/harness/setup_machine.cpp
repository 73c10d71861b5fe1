/*
 * Works the graphical setup through its live widget tree: it collects the visible labels with
 * their places, finds rows and menu entries by these texts, and sends keys or pointer actions to
 * them. Lookups start from the shown page and the current form, so they see what is there at the
 * moment of the call. Actions go through the simulated machine and return it for chaining, and
 * those that start an animation or a callback let time pass before they return. A failed lookup is
 * recorded as a test failure but does not stop the test.
 */
#include "tests/harness/setup_machine.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "front_end/advanced_mode/advanced_frame.h"
#include "front_end/advanced_mode/form_page_item.h"
#include "front_end/advanced_mode/form_pages.h"
#include "front_end/forms/control_item.h"
#include "front_end/forms/engine_pages.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/advanced_frame.h"
#include "setup_core/data/tables.h"
#include "support/text.h"
#include "text_ui/post_state.h"
#include "text_ui/screen/ansi_escape.h"
#include "toolkit/containers/pack_panel_container.h"
#include "toolkit/core/root_control.h"
#include "toolkit/input/event_loop.h"
#include "toolkit/text/text_label.h"

namespace {

// Long enough for a form to slide in.
constexpr sim::Duration kSlideTime = 500ms;

// With a clip, the place is just the part of the label that can be seen, so its centre is a point
// that can be clicked.
struct ShownText {
  std::string text;
  PixelRect place;
};

std::string Plain(std::u16string_view text) { return ToUtf8(StripAnsiEscapes(text)); }

// Without `clip`, also the texts that are scrolled out of view.
void CollectTexts(const CWidget* widget, std::optional<PixelRect> clip,
                  std::vector<ShownText>& texts) {
  // A hidden widget hides all below it, so its children are not visited.
  if (!widget || !widget->IsVisible()) return;
  const PixelRect place = clip ? widget->GetBounds().Intersection(*clip) : widget->GetBounds();
  const CTextLabel* label = DelegateAs<CTextLabel>(widget);
  if (label && !label->GetText().empty() && !(clip && place.IsEmpty())) {
    texts.push_back({Plain(label->GetText()), place});
  }
  // The place is already cut to the outer clip, so nested clipping widgets narrow the area step by
  // step. A widget that does not clip leaves its children the wider area.
  if (clip && widget->ClipsChildren()) clip = place;
  for (const CWidget* child : widget->Children()) CollectTexts(child, clip, texts);
}

std::vector<ShownText> TextsOnScreen() {
  std::vector<ShownText> texts;
  if (!gShownPageNode || !gShownPageNode->widget()) return texts;
  const CWidget* area = GetRootControl()->GetPageArea();
  // The page and its later siblings come first, then what follows the page area. This order puts
  // the texts in front last, which PlaceOf relies on.
  for (const CWidget* first : {gShownPageNode->widget(), area->GetNextSibling()}) {
    for (const CWidget* widget = first; widget; widget = widget->GetNextSibling()) {
      CollectTexts(widget, area->GetBounds(), texts);
    }
  }
  return texts;
}

std::string FirstTextOf(const CWidget* widget) {
  std::vector<ShownText> texts;
  // Parents come before children and children in their order, so a row yields its prompt rather
  // than its value. Without a clip, this also works for rows scrolled out of view.
  CollectTexts(widget, std::nullopt, texts);
  return texts.empty() ? "" : texts.front().text;
}

// With the back row and the rows of text.
std::vector<const PageModelNode*> AllShownRows() {
  std::vector<const PageModelNode*> rows;
  if (!gCurrentFormNode) return rows;
  for (const NodePtr& row : FormPageItem::Of(*gCurrentFormNode).list().children()) {
    if (row->widget() && row->widget()->IsVisible()) rows.push_back(row.get());
  }
  return rows;
}

std::vector<const PageModelNode*> ShownRows() {
  std::vector<const PageModelNode*> rows = AllShownRows();
  // Rows that are not control items, such as plain text, cannot be selected or changed.
  std::erase_if(rows, [](const PageModelNode* row) { return !row->item()->AsControlItem(); });
  return rows;
}

const PageModelNode* FindRow(std::string_view prompt) {
  // A text statement may have the same prompt as the setting that it describes.
  const PageModelNode* found = nullptr;
  for (const PageModelNode* row : ShownRows()) {
    // No early exit: the last row with the prompt wins.
    if (FirstTextOf(row->widget()) == prompt) found = row;
  }
  if (!found) ADD_FAILURE() << "The form has no row \"" << prompt << "\"";
  return found;
}

bool HoldsFocus(const PageModelNode& node) {
  return FocusedWidget() && node.widget()->IsAncestorOf(FocusedWidget());
}

const CWidget* FindMenuEntry(std::string_view name) {
  if (!IsPageShown(gAdvancedFrame)) return nullptr;
  // A null result, also when the frame is not shown, makes Open look for a row instead.
  for (const NodePtr& entry : FindNodeById(*gAdvancedFrame, advanced_frame::kMenuBar)->children()) {
    if (FirstTextOf(entry->widget()) == name) return entry->widget();
  }
  return nullptr;
}

PixelPoint Centre(const PixelRect& place) {
  return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

// Runs its body once, on the first tick.
class CallOnTick final : public ITickHandler {
 public:
  // There is one shared instance, so a second call before the tick replaces the body that is still
  // waiting.
  static void Schedule(std::function<void()> body) {
    static CallOnTick instance;
    instance.body_ = std::move(body);
    GetEventLoop().AddTickHandler(&instance, 1);
  }

  void OnTick() override {
    // The order matters: the body may open a modal dialog and stay in it while ticks go on. The
    // handler is removed first so that it is not run again, and the body is moved out so that
    // another can be scheduled meanwhile.
    GetEventLoop().RemoveTickHandler(this);
    std::exchange(body_, nullptr)();
  }

 private:
  std::function<void()> body_;
};

}  // namespace

SetupMachine& SetupMachine::PowerOnIntoSetup() {
  PowerOn();
  return EnterSetup();
}

SetupMachine& SetupMachine::EnterSetup() {
  // The state alone is not enough, since the lookups need a page node as well.
  const auto entered = [] { return gPostState == PostState::kInSetup && gShownPageNode; };
  EXPECT_TRUE(PressUntil(Key::kDelete, entered)) << "The setup did not open";
  return Wait(kSettleTime);
}

SetupMachine& SetupMachine::Call(std::function<void()> body) {
  // The body runs during this wait, not in Schedule, so anything it captures by reference must
  // live until then.
  CallOnTick::Schedule(std::move(body));
  return Wait(kSettleTime);
}

SetupMachine& SetupMachine::Press(Key key, int times) {
  Machine::Press(key, times);
  return *this;
}

SetupMachine& SetupMachine::Type(std::string_view text) {
  Machine::Type(FromUtf8(text));
  return *this;
}

SetupMachine& SetupMachine::Wait(sim::Duration duration) {
  RunFor(duration);
  return *this;
}

SetupMachine& SetupMachine::Click(std::string_view text) {
  const PixelPoint at = CentreOf(text);
  ClickAt(at.x, at.y);
  return *this;
}

SetupMachine& SetupMachine::PointAt(std::string_view text) {
  const PixelPoint at = CentreOf(text);
  MoveTo(at.x, at.y);
  return *this;
}

SetupMachine& SetupMachine::Open(std::string_view name) {
  const CWidget* entry = FindMenuEntry(name);
  if (!entry) return Select(name).Press(Key::kEnter);
  const PixelPoint at = Centre(entry->GetBounds());
  ClickAt(at.x, at.y);
  // Places read while the form still slides would soon be out of date.
  return Wait(kSlideTime);
}

SetupMachine& SetupMachine::Select(std::string_view prompt) {
  const PageModelNode* row = FindRow(prompt);
  if (!row || HoldsFocus(*row)) return *this;
  Press(Key::kHome);
  // The count bounds the search: with five rows, at most five presses follow Home. A row that
  // never takes the focus thus ends in a failure below and not in an endless loop.
  for (size_t steps = ShownRows().size(); steps != 0 && !HoldsFocus(*row); --steps) {
    Press(Key::kDown);
  }
  EXPECT_TRUE(HoldsFocus(*row)) << "\"" << prompt << "\" does not take the focus";
  return *this;
}

SetupMachine& SetupMachine::Choose(std::string_view prompt, std::string_view option) {
  const PageModelNode* row = FindRow(prompt);
  // The last child of a row holds its value. If that is no option list, the pointer is null, the
  // loop is skipped and the failure at the end is reported.
  const auto* list =
      row ? std::get_if<OptionList>(&row->children().back()->control()->GetValueRecord()) : nullptr;
  for (size_t i = 0; list && i < list->entries.size(); ++i) {
    if (Plain(list->entries[i].text.value_or(u"")) != option) continue;
    // Enter opens the list and Home makes the count start at its first entry, whatever is chosen
    // now. The option at index 2 then takes two presses of Down.
    return Select(prompt)
        .Press(Key::kEnter)
        .Press(Key::kHome)
        .Press(Key::kDown, i)
        .Press(Key::kEnter);
  }
  ADD_FAILURE() << "\"" << prompt << "\" does not offer \"" << option << "\"";
  return *this;
}

SetupMachine& SetupMachine::Enter(std::string_view prompt, std::string_view text) {
  return Select(prompt).Type(text).Press(Key::kEnter);
}

std::string SetupMachine::ValueOf(std::string_view prompt) {
  const PageModelNode* row = FindRow(prompt);
  if (!row) return {};
  const PageModelNode& value = *row->children().back();
  // A switch has no label to read, so its stored byte is used: zero is "Off", anything else "On".
  if (value.type() != WidgetType::kSlideSwitch) return FirstTextOf(value.widget());
  return ReadValue<uint8_t>(value.control()->GetData()) ? "On" : "Off";
}

std::vector<std::string> SetupMachine::Prompts() {
  std::vector<std::string> prompts;
  for (const PageModelNode* row : ShownRows()) {
    const std::string prompt = FirstTextOf(row->widget());
    if (!prompt.empty()) prompts.push_back(prompt);
  }
  return prompts;
}

std::string SetupMachine::FormTitle() {
  const PAGE_RECORD* page = gCurrentFormNode ? FindBoundPage(gShownPageIndex) : nullptr;
  return page ? Plain(GetPageTitle(*page)) : "";
}

std::string SetupMachine::ShownPage() { return gShownPageNode ? gShownPageNode->page_name : ""; }

std::vector<std::string> SetupMachine::Texts() {
  std::vector<std::string> texts;
  for (ShownText& shown : TextsOnScreen()) texts.push_back(std::move(shown.text));
  return texts;
}

bool SetupMachine::Shows(std::string_view text) { return PlaceOf(text).has_value(); }

std::optional<PixelRect> SetupMachine::PlaceOf(std::string_view text) {
  std::optional<PixelRect> place;
  for (const ShownText& shown : TextsOnScreen()) {
    // A later match replaces an earlier one, so if a dialog and the page behind it both show "Ok",
    // the dialog's is returned.
    if (shown.text == text) place = shown.place;
  }
  return place;
}

std::string SetupMachine::Focused() {
  for (const PageModelNode* row : ShownRows()) {
    if (HoldsFocus(*row)) return FirstTextOf(row->widget());
  }
  // Reached when the focus is outside the form's rows, as in a dialog; without any focus the
  // result is empty.
  return FirstTextOf(FocusedWidget());
}

std::vector<std::string> SetupMachine::HighlightedRows() {
  std::vector<std::string> prompts;
  for (const PageModelNode* row : AllShownRows()) {
    // This check must come before the cast below, which holds for pack panels only.
    if (row->type() != WidgetType::kPackPanel) continue;
    if (row->control<CPackPanelContainer>()->IsHighlighted())
      prompts.push_back(FirstTextOf(row->widget()));
  }
  return prompts;
}

std::string SetupMachine::RowAt(PixelPoint at) {
  for (const PageModelNode* row : AllShownRows()) {
    if (row->widget()->ContainsPoint(at.x, at.y)) return FirstTextOf(row->widget());
  }
  return "";
}

PixelPoint SetupMachine::CentreOf(std::string_view text) {
  const std::optional<PixelRect> place = PlaceOf(text);
  // The expectation does not end the test, so a default rectangle stands in for the missing place
  // and the caller still gets a point.
  EXPECT_TRUE(place) << "\"" << text << "\" is not among " << testing::PrintToString(Texts());
  return Centre(place.value_or(PixelRect()));
}
