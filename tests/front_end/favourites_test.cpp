#include <gmock/gmock.h>

#include "front_end/forms/engine_pages.h"
#include "platform/variables/front_end.h"
#include "tests/harness/setup_machine.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Favourites : public testing::Test {
 protected:
  SetupMachine& OpenPage() { return machine.PowerOnIntoSetup().Press(Key::kF3); }

  std::vector<std::string> ListAfterReset() {
    EXPECT_TRUE(machine.Press(Key::kEscape).Press(Key::kF10).Click("Ok").AwaitReset());
    return machine.PowerOnIntoSetup().Open("My Favorites").Prompts();
  }

  Bytes DeletedMark() {
    return machine.nvram().Read(kFavouritesDeletedName, kFrontEndVariableGuid);
  }

  SetupMachine machine;
};

TEST_F(Favourites, AreAddedOnceFromTheTreeAndKeptByASave) {
  OpenPage().Screenshot("favourites");
  machine.Click("Delete All").Click("Boot");
  EXPECT_EQ(machine.Focused(), "Fast Boot");
  machine.Press(Key::kEnter, 2).Press(Key::kDown).Press(Key::kEnter);
  EXPECT_THAT(DeletedMark(), ElementsAre(0));
  EXPECT_THAT(ListAfterReset(), ElementsAre("Fast Boot", "Start-up Checks"));
}

TEST_F(Favourites, TreeShowsTheHelpOfTheItemMovedToWithoutAddingIt) {
  constexpr char kHowTo[] = "How to operate index maptree";
  constexpr char kChecksHelp[] = "How much of the hardware is checked during a fast boot.";
  OpenPage().Click("Delete All").Click("Boot");
  EXPECT_THAT(machine.Texts(), Contains(testing::StartsWith(kHowTo)));
  machine.Press(Key::kDown).Screenshot("favourites_help");
  EXPECT_EQ(machine.Focused(), "Start-up Checks");
  EXPECT_TRUE(machine.Shows(kChecksHelp));
  EXPECT_THAT(machine.Press(Key::kUp).Texts(), Not(Contains(kChecksHelp)));
  machine.Click("Start-up Checks");
  EXPECT_TRUE(machine.Shows(kChecksHelp));
  EXPECT_THAT(machine.Click("Main").Texts(), Contains(testing::StartsWith(kHowTo)));
  EXPECT_THAT(machine.Press(Key::kEscape).Open("My Favorites").Prompts(), IsEmpty());
}

TEST_F(Favourites, StayAwayAfterDeleteAllUntilTheDefaultsAreRecovered) {
  const auto defaults = machine.PowerOnIntoSetup().Open("My Favorites").Prompts();
  machine.Press(Key::kF3).Click("Delete All");
  EXPECT_THAT(machine.Click("Exit (ESC)").Prompts(), IsEmpty());
  EXPECT_THAT(DeletedMark(), ElementsAre(1));
  machine.Press(Key::kF3);
  EXPECT_THAT(ListAfterReset(), IsEmpty());

  machine.Press(Key::kF3).Click("Recover Default");
  EXPECT_EQ(ListAfterReset(), defaults);
}

TEST_F(Favourites, AreRemovedOneAtATimeWithTheKeyOrThePointer) {
  OpenPage().Click("Delete All").Click("Boot");
  for (int i = 0; i < 3; ++i) machine.Press(Key::kEnter).Press(Key::kDown);
  machine.Press(Key::kTab, 2);
  ASSERT_EQ(machine.Focused(), "Next Boot after AC Power Loss");
  EXPECT_EQ(machine.Press(Key::kUp).Press(Key::kDelete).Focused(), "Next Boot after AC Power Loss");
  machine.MoveTo(975, 120);
  machine.Screenshot("favourites_remove");
  machine.ClickAt(980, 120);
  EXPECT_THAT(machine.Press(Key::kEscape).Open("My Favorites").Prompts(),
              ElementsAre("Next Boot after AC Power Loss"));
}

TEST_F(Favourites, LeadToTheirRowInItsOwnForm) {
  OpenPage().Click("Delete All").Click("Boot");
  EXPECT_THAT(machine.Texts(), Not(Contains("POST Delay Time (s)")));
  machine.ClickAt(245, 641);
  machine.Screenshot("favourites_expanded");
  EXPECT_TRUE(machine.Shows("collapse all"));
  machine.Click("POST Delay Time (s)").Press(Key::kEnter).Press(Key::kTab, 2).Press(Key::kF4);
  EXPECT_EQ(machine.FormTitle(), "Boot Configuration");
  EXPECT_EQ(machine.Focused(), "POST Delay Time (s)");
  EXPECT_EQ(machine.Press(Key::kEscape).FormTitle(), "Boot");
}

TEST_F(Favourites, TreeEndsWhereFormsLeadToEachOther) {
  machine.PowerOnIntoSetup();
  const uint16_t main_page = FindSetupFormPage(form_id::kStart)->page_id;
  constexpr uint16_t kSecurityForm = 10006;
  for (const CONTROL_RECORD& control : PageControls(*FindSetupFormPage(kSecurityForm))) {
    if (control.kind != CONTROL_KIND_PASSWORD) continue;
    auto& reference = const_cast<CONTROL_RECORD&>(control);
    reference.kind = CONTROL_KIND_REF;
    reference.target_page_id = main_page;
  }
  machine.Press(Key::kF3).ClickAt(245, 641);
  EXPECT_THAT(machine.Texts(), Contains("Security").Times(1));
  EXPECT_TRUE(machine.Shows("User Password"));
}

}  // namespace
