// Pages built from tables, in the running setup.

#include <gmock/gmock.h>

#include "front_end/hii_text.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/page_table.h"
#include "front_end/page_model/show_page.h"
#include "resources/pages/styles.h"
#include "resources/strings/common.h"
#include "setup_core/hii/hii_strings.h"
#include "tests/harness/setup_machine.h"
#include "toolkit/host.h"

namespace {

using testing::ElementsAre;
using Type = WidgetType;

enum : NodeId { kRoot = 1, kLogo, kLogoCaption, kList, kButton, kPicture };

// Points to the fixture's page_, because on_activate takes a plain function, which has no other
// way to reach the page it frees.
NodePtr* page = nullptr;

// Runs as the handler of Ok and frees the page that this button belongs to, so nothing of the page
// may be used after the first line. The current page of the setup is then shown in its place.
void FreeOwnPage() {
  *page = nullptr;
  ReturnToCurrentPage();
}

// clang-format off
constexpr PageDefinitionRow kRows[] = {
    {.node = kRoot, .type = Type::kPage},
    {.node = kLogo, .parent = kRoot, .type = Type::kPage, .is_logo = true},
    {.node = kLogoCaption, .parent = kLogo, .type = Type::kStaticText, .text = StringId::kWarning},
    {.node = kList, .parent = kRoot, .type = Type::kVerticalList},
    {.node = kButton, .parent = kList, .type = Type::kTextButton, .text = StringId::kYes},
    {.node = kButton, .parent = kList, .type = Type::kTextButton, .text = StringId::kNo},
    {.node = kButton, .parent = kList, .type = Type::kTextButton, .text = StringId::kOk,
     .hint = StringId::kEnterSetup, .on_activate = FreeOwnPage},
};
constexpr PageAttributeRow kLooks[] = {
    {.node = kRoot, .style = kFullScreenStyle},
    {.node = kLogoCaption, .style = kTextStyle, .width = 100},
    {.node = kList, .at = {100, 100}, .size = {200, 200}},
    {.node = kButton, .style = kDialogButtonStyle, .more = {{AttributeId::kNotify, true}}},
};
// clang-format on

class PageModel : public testing::Test {
 protected:
  SetupMachine& Show(bool without_logo) {
    page = &page_;
    return machine.PowerOnIntoSetup().Call([=] {
      // The flag is set before the page is built. With it the logo row is missing, and its caption
      // WARNING with it, as the texts in the tests show.
      gSetupRowFilterFlag = without_logo;
      *page = BuildPage({.name = "test", .rows = kRows, .attributes = kLooks});
      ShowPage(page->get());
    });
  }

  // Counts the children the list has at the moment, so after the first button is removed, index 1
  // means Ok and no longer No.
  PageModelNode& Button(size_t index) { return *FindNodeById(*page_, kList)->children()[index]; }

  SetupMachine machine;
  NodePtr page_;
};

TEST_F(PageModel, LetsAHandlerFreeItsOwnPage) {
  EXPECT_THAT(Show(false).PointAt("Ok").Texts(),
              ElementsAre("WARNING", "Yes", "No", "Ok", "Enter Setup"));
  EXPECT_EQ(machine.Click("Ok").Focused(), "System Language");
  EXPECT_FALSE(machine.Shows("Enter Setup"));
}

TEST_F(PageModel, KeepsStatesAndSiblingsThroughRemovalAndRecreation) {
  Show(true).Call([this] {
    // No is disabled before Yes is removed, while its index is still 1. Recreating the page must
    // keep that state, which is why the focus lands on Ok, the only button left that can take it.
    SetNodeState(Button(1), ControlState::kDisabled);
    RemoveChildNode(Button(0));
    page_->Raise(UpdateLevel::kRecreate);
    ShowPage(page_.get());
  });
  EXPECT_THAT(machine.Texts(), ElementsAre("No", "Ok"));
  EXPECT_EQ(machine.Focused(), "Ok");
}

// A picture whose look follows a state that changes behind the page's back.
ControlState gPictureState = ControlState::kNormal;
class PictureItem : public PassiveItem {
 public:
  ControlState State() override { return gPictureState; }
};

TEST_F(PageModel, TheKeyboardBridgeRefreshesTheStatePictureOfTheShownPage) {
  PageModelNode* picture = nullptr;
  Show(true).Call([&] {
    gPictureState = ControlState::kNormal;
    // Deeper than the first level, and after nodes of other kinds.
    picture = &AppendChildNode(*FindNodeById(*page_, kList), Type::kStateImage, kPicture);
    picture->SetItem<PictureItem>();
    page_->Raise(UpdateLevel::kRecreate);
    ShowPage(page_.get());
  });
  ASSERT_TRUE(picture->control());
  gPictureState = ControlState::kDisabled;
  // Changing the state alone does not alter the control; the refresh below has to carry it over.
  EXPECT_EQ(picture->control()->GetState(), ControlState::kNormal);
  machine.Call(toolkit_host::RefreshStatePicture);
  EXPECT_EQ(picture->control()->GetState(), ControlState::kDisabled);
}

TEST(HiiText, IsSetAndCutInEveryLanguage) {
  SetupMachine machine;
  machine.PowerOnIntoSetup();
  // 2000 characters are more than a string may hold here, and each language has to give back the
  // first 1023.
  const std::u16string text(2000, u'x');
  ASSERT_EQ(SetHiiStringAllLanguages(gEngineHiiHandle, StringId::kEmpty, text), EFI_SUCCESS);
  for (const char* language : {"en-US", "ja-JP"}) {
    EXPECT_EQ(GetHiiString(gEngineHiiHandle, StringId::kEmpty, language), text.substr(0, 1023));
  }
}

}  // namespace
