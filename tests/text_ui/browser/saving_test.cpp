#include "board/setup/default_variables.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/variables/variable_cache.h"
#include "tests/text_ui/browser/browser.h"

namespace {

using board::RouteAnswer;

// The lines of the box on the screen, between its heading and its hint.
std::vector<std::string> NotSavedLines(const std::string& screen_text) {
  std::vector<std::string> lines;
  bool inside = false;
  std::istringstream screen(screen_text);
  for (std::string row; std::getline(screen, row);) {
    const size_t left = row.find("│");
    if (left == std::string::npos) continue;
    std::string line = row.substr(left + std::strlen("│"));
    line = line.substr(0, line.find("│"));
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.starts_with("Correct them")) break;
    if (inside) lines.push_back(line);
    inside = inside || line == "These settings were not saved:";
  }
  return lines;
}

class SavingBrowser;

struct Refusal {
  const char* name;
  void (*refuse)(SavingBrowser& browser);
  // Those of the box, between its heading and its hint.
  std::vector<std::string> lines;
  uint8_t stored_mode;      // what the save stored all the same
  const char* speed_shown;  // afterwards
};

// Mode on the first page, in an EFI variable, and Speed on the Security page, in the store of the
// form set's driver, are changed; then the save is refused in one way.
class SavingBrowser : public Browser, public testing::WithParamInterface<Refusal> {
 public:
  SavingBrowser() {
    Press(Key('+'));
    Press(Key::kRight);
    Select("Speed").Enter(u"7");
  }

  void AnswerDeviceWith(RouteAnswer answer) {
    driver_.OnRoute([answer](std::u16string_view store) {
      return store == u"Device" ? answer : RouteAnswer::kStore;
    });
  }

 protected:
  static uint8_t StoredSpeed() {
    return board::ReadStoreAs<browser_forms::DeviceStore>(browser_forms::kDeviceStore).speed;
  }
};

TEST_P(SavingBrowser, ARefusedSaveIsToldAndStaysInTheBrowserUntilTheSettingsAreStored) {
  const Refusal& refusal = GetParam();
  refusal.refuse(*this);
  Click(70, 23);
  ASSERT_TRUE(Shows("Save configuration and exit?"));
  Press(Key::kEnter);
  ASSERT_TRUE(Shows("Settings Not Saved"));
  EXPECT_EQ(NotSavedLines(console().Text()), refusal.lines);
  Press(Key::kEnter);

  EXPECT_FALSE(finished());
  EXPECT_FALSE(Shows("Settings Not Saved"));
  EXPECT_EQ(Stored().mode, refusal.stored_mode);
  EXPECT_EQ(StoredSpeed(), 1);
  EXPECT_EQ(Cached().mode, 2);
  EXPECT_EQ(ValueOf("Speed"), refusal.speed_shown);
  // As in the graphical setup: what was stored is saved, and leaving without saving still resets.
  EXPECT_TRUE(gChangesSaved);

  nvram().RefuseWrites({});
  driver_.OnRoute({});
  Select("Speed").Enter(u"7");
  SaveAndExit();
  EXPECT_EQ(Stored().mode, 2);
  EXPECT_EQ(StoredSpeed(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SavingBrowser,
    testing::Values(
        Refusal{"FullNvram",
                [](SavingBrowser& browser) { browser.nvram().RefuseWrites(); },
                {"  Main (not enough room in NVRAM)", "  Security (refused by its driver)"},
                1,
                "7"},
        Refusal{"DriverRefuses",
                [](SavingBrowser& browser) { browser.AnswerDeviceWith(RouteAnswer::kRefuse); },
                {"  Security (refused by its driver)"},
                2,
                "7"},
        // The driver gives back what it held, and the page shows that.
        Refusal{"DriverDoesNotKeep",
                [](SavingBrowser& browser) { browser.AnswerDeviceWith(RouteAnswer::kForget); },
                {"  Security (not kept by its driver; a fo..."},
                2,
                "1"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The box names the page where the setting was changed, not the first page of its variable.
TEST_F(Browser, ARefusedSaveNamesThePageOfTheSettingThatWasNotStored) {
  Select("Range").Press(Key::kEnter);
  Enter(u"5");
  nvram().RefuseWrites();
  Click(70, 23);
  ASSERT_TRUE(Shows("Save configuration and exit?"));
  Press(Key::kEnter);
  ASSERT_TRUE(Shows("Settings Not Saved"));
  EXPECT_EQ(NotSavedLines(console().Text()),
            std::vector<std::string>{"  Range (not enough room in NVRAM)"});
  Press(Key::kEnter);
  EXPECT_FALSE(finished());
}

// A driver that gives back only bytes that no setting shows has lost no setting: the save is
// complete, and nothing is told.
TEST_F(Browser, ADriverThatDropsOnlyBytesThatNoSettingShowsLosesNoSetting) {
  uint32_t device = 0;
  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    if (GetHiiText(control.hii_handle, control.prompt_id) == u"Speed") {
      device = control.variable_index;
    }
  });
  ASSERT_NE(device, 0u);
  const uint8_t spare = 1;
  SetVariableValue(device, offsetof(browser_forms::DeviceStore, spare), sizeof(spare), &spare);
  driver_.OnRoute([](std::u16string_view) { return RouteAnswer::kForget; });
  SaveAndExit();
  EXPECT_FALSE(Shows("Settings Not Saved"));
}

}  // namespace
