#include <sanitizer/allocator_interface.h>

#include "platform/variables/passwords.h"
#include "resources/strings/common.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "setup_core/variables/variable_cache.h"
#include "setup_core/variables/variable_index.h"
#include "support/text.h"
#include "tests/text_ui/browser/browser.h"
#include "text_ui/browser/browser_state.h"
#include "text_ui/browser/controls/edit_field.h"

namespace {

using namespace browser_forms::test_set;
using testing::ElementsAre;

std::u16string Padded(std::u16string text, size_t length) {
  text.resize(length);
  return text;
}

std::u16string CharactersOf(ConstByteSpan bytes) {
  std::u16string text(bytes.size() / 2, 0);
  std::memcpy(text.data(), bytes.data(), bytes.size());
  return text;
}

TEST_F(Browser, ValuesOfEveryKindReachNvram) {
  int starts = 0;
  driver_.OnChanged(kStartQuestion, [&](const auto&) { ++starts; });

  Press(Key::kEnter).Press(Key::kDown).Press(Key::kEnter);
  Select("Flag").Press(Key('+'));
  Select("Wide").Press(Key('-'));
  Select("Limit").Enter(u"42");
  Select("Offset").Enter(u"-77");
  Select("Address").Enter(u"aB1");
  Select("Order").Press(Key::kEnter).Press(Key('-')).Press(Key::kEnter);
  Select("Name").Press(Key::kEnter);
  Enter(u"Zoë");
  Select("PIN").Press(Key::kEnter);
  Enter(u"ab1").Enter(u"ab1");
  Select("Due Date").Enter(u"02").Enter(u"29").Enter(u"2024");
  Select("Due Time").Enter(u"23").Enter(u"05").Press(Key('-'));
  Select("Start").Press(Key::kEnter);
  EXPECT_EQ(ValueOf("Due Date"), "[Thursday 02/29/2024]");
  EXPECT_EQ(ValueOf("Due Time"), "[23:05:59]");
  EXPECT_EQ(Stored().limit, 5);
  SaveAndExit();

  const auto stored = Stored();
  EXPECT_THAT((std::array<int64_t, 6>{stored.mode, stored.flag, stored.wide, stored.limit,
                                      stored.offset, stored.address}),
              ElementsAre(2, 1, 1, 42, -77, 0xAB1));
  EXPECT_THAT(stored.order, ElementsAre(2, 1, 3, 0));
  const auto field = [&](size_t offset) { return BytesOf(stored).subspan(offset, 16); };
  EXPECT_EQ(CharactersOf(field(offsetof(decltype(stored), name))), Padded(u"Zoë", 8));
  EXPECT_EQ(CharactersOf(field(offsetof(decltype(stored), pin))), Padded(u"ab1", 8));
  EXPECT_THAT(stored.date, ElementsAre(0xE8, 0x07, 2, 29));
  EXPECT_THAT(stored.time, ElementsAre(23, 5, 59));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(gResetNeeded && gChangesSaved);
}

TEST_F(Browser, OptionsWrapRoundAndEscapeKeepsTheValue) {
  Type(u"++");
  EXPECT_EQ(ValueOf("Mode"), "[Disabled]");
  Press(Key::kEnter).Press(Key::kUp).Press(Key::kEscape);
  EXPECT_EQ(ValueOf("Mode"), "[Disabled]");
  Type(u"-");
  EXPECT_EQ(Cached().mode, 2);
}

TEST_F(Browser, AValueThatIsNoOptionBecomesTheWholeDefault) {
  auto values = Cached();
  values.wide = 0xFFFF0007;
  SetCached(values);
  EXPECT_EQ(ValueOf("Wide"), "[Large]");
  EXPECT_EQ(uint32_t{Cached().wide}, 0x10001u);
}

TEST_F(Browser, NumbersAreCheckedBeforeTheyAreCut) {
  EXPECT_EQ(ValueOf("Offset"), "-10");
  const std::tuple<const char*, const char16_t*, const char*> refused[] = {
      {"Limit", u"200", "5"}, {"Offset", u"300", "-10"}, {"Address", u"10020", "20"}};
  for (const auto& [prompt, typed, shown] : refused) {
    Select(prompt).Enter(typed);
    EXPECT_TRUE(Shows("Invalid Input Range"));
    Press(Key::kEnter);
    EXPECT_EQ(ValueOf(prompt), shown);
  }
}

TEST_F(Browser, NumericKeys) {
  Select("Limit");
  const std::pair<std::u16string, int> steps[] = {
      {u"-", 5}, {u"+", 15}, {u"9a5\r", 95}, {u"+", 95}, {u"\b\r", 9}, {u"\b\r", 0}, {u"7\x1B", 7}};
  for (const auto& [keys, value] : steps) {
    for (const char16_t key : keys) Press(key == u'\x1B' ? Key::kEscape : Key(key));
    EXPECT_EQ(Cached().limit, value) << ToUtf8(keys);
  }
  Type(u"8").Press(Key::kDown);
  EXPECT_EQ(ValueOf("Limit"), "8");
  EXPECT_EQ(SelectedPrompt(), "Offset");
}

// A bare entry field over one of the page's questions, on the free row below the main frame.
class EntryField {
 public:
  EntryField(CONTROL_KIND kind) : field_(GetColorScheme()) {
    for (const CONTROL_RECORD& record : PageControls(Pages()[gApplication->current_page_index()])) {
      if (record.kind == kind) EXPECT_EQ(field_.Initialize(record), EFI_SUCCESS);
    }
    field_.SetPosition(Browser::kPromptColumn, kRow);
    field_.SetDimensions(60, 1);
    field_.SetFocus(true);
    field_.Draw();
  }

  EFI_STATUS Press(sim::Key key) {
    source_.SetAction(KEY_CODE_DATA{key.data().Key, key.data().KeyState});
    return field_.HandleAction(source_);
  }

  static constexpr size_t kRow = 29;

 private:
  EDIT_FIELD_OBJECT field_;
  ACTION_OBJECT source_;
};

TEST_F(Browser, ABareEntryFieldEditsAndStoresItsText) {
  auto values = Cached();
  std::copy_n(u"abc", 3, values.name);
  std::copy_n(u"12", 2, values.pin);
  SetCached(values);

  EntryField name(CONTROL_KIND_STRING);
  EXPECT_EQ(TextAt(kValueColumn, EntryField::kRow, 20), "abc");
  const std::tuple<Key, EFI_STATUS, const char*> steps[] = {
      {Key('x'), EFI_UNSUPPORTED, "abc"},   {Key::kBackspace, EFI_SUCCESS, "ab"},
      {Key::kEscape, EFI_SUCCESS, "abc"},   {Key::kEscape, EFI_UNSUPPORTED, "abc"},
      {Key::kBackspace, EFI_SUCCESS, "ab"}, {Key::kDown, EFI_SUCCESS, "abc"},
      {Key::kDown, EFI_UNSUPPORTED, "abc"}, {Key::kBackspace, EFI_SUCCESS, "ab"},
      {Key::kLeft, EFI_SUCCESS, "ab"},      {Key::kEnter, EFI_SUCCESS, "ab"},
      {Key::kLeft, EFI_UNSUPPORTED, "ab"},
  };
  for (const auto& [key, status, shown] : steps) {
    EXPECT_EQ(name.Press(key), status) << shown;
    EXPECT_EQ(TextAt(kValueColumn, EntryField::kRow, 20), shown);
  }
  EXPECT_EQ(std::u16string(Cached().name, 3), Padded(u"ab", 3));

  EntryField pin(CONTROL_KIND_PASSWORD);
  EXPECT_EQ(TextAt(kValueColumn, EntryField::kRow, 20), "**");
}

TEST_F(Browser, TheDriverHasTheLastWordOnAnInteractiveValue) {
  driver_.OnQuestion(kLimitQuestion, [](const board::QuestionEvent& event) {
    return event.value.u8 == 13 ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
  });
  Select("Limit").Enter(u"13");
  EXPECT_EQ(ValueOf("Limit"), "5");
}

TEST_F(Browser, TheResetButtonRestoresThePagesDefaults) {
  Select("Limit").Enter(u"77").Select("Reset Page").Press(Key::kEnter);
  EXPECT_EQ(ValueOf("Limit"), "5");
}

TEST_F(Browser, AStringThatIsTooShortIsRefused) {
  Select("Name").Press(Key::kEnter);
  Enter(u"abc").Press(Key::kEnter);
  Enter(u"\b\b");
  EXPECT_TRUE(Shows("Invalid Input Range"));
  Press(Key::kEnter, 2).Type(u"d").Press(Key::kEscape);
  EXPECT_EQ(ValueOf("Name"), "abc");
}

TEST_F(Browser, AnOrderedListIsDraggedAndStoredEvenOnEscape) {
  Select("Order").Press(Key::kEnter);
  // The list's three options are on the rows 14 to 16.
  Click(50, 16, ClickKind::kDrag).Click(50, 14, ClickKind::kDrag);
  Click(50, 16, ClickKind::kDrag).Click(50, 16, ClickKind::kDrag).Press(Key::kEscape);
  EXPECT_THAT(Cached().order, ElementsAre(2, 3, 1, 0));
  EXPECT_EQ(ValueOf("Order"), "[Two]");
}

TEST_F(Browser, TheClockOnlyTakesRealDates) {
  EFI_TIME time = {.Year = 2023, .Month = 3, .Day = 31};
  gRT->SetTime(&time);
  Select("System Date");
  const std::pair<std::u16string, const char*> steps[] = {
      {u"-", "[Tuesday 02/28/2023]"},
      {u"\t+", "[Wednesday 02/01/2023]"},
      {u"45\t", "[Wednesday 02/01/2023]"},
      {u"2", "[Wednesday 02/01/0232]"},
  };
  for (const auto& [keys, shown] : steps) {
    Type(keys);
    EXPECT_EQ(ValueOf("System Date"), shown);
  }
  Press(Key::kEscape);
  EXPECT_EQ(ValueOf("System Date"), "[Wednesday 02/01/2023]");

  time = {.Year = 2000, .Month = 1, .Day = 1};
  gRT->SetTime(&time);
  RunFor(1s);
  EXPECT_EQ(ValueOf("System Date"), "[Saturday 01/01/2000]");
}

TEST_F(Browser, PatchedDatesAndNumbersAreBlankAndInert) {
  Select("Limit");
  PatchRefreshHandlers();
  Enter(u"42").Press(Key::kDown);
  EXPECT_EQ(Cached().limit, 5);
  EXPECT_FALSE(Shows("Limit") || Shows("Due Date"));
  EXPECT_TRUE(Shows("Due Time"));
}

class SecurityPage : public Browser {
 protected:
  SecurityPage() { Press(Key::kRight); }

  // Opens the password's dialog and answers its prompts.
  void Answer(std::string_view prompt, std::initializer_list<std::u16string_view> texts) {
    Select(prompt).Press(Key::kEnter);
    for (const auto text : texts) Enter(text);
  }

  void Dismiss(std::string_view message) {
    EXPECT_TRUE(Shows(message)) << console().Text();
    Press(Key::kEnter);
  }

  static std::u16string SetupPassword(const Bytes& record) {
    return CharactersOf(
        ConstByteSpan(record).subspan(offsetof(PASSWORD_VARIABLE, setup_password), 40));
  }
  static std::u16string SetupPassword() {
    return SetupPassword(CopyVariableCacheEntry(kPasswordVariable));
  }
  static std::u16string Encoded(std::u16string_view text) {
    return DuplicateAndEncodePassword(text, 40);
  }
  static std::vector<uint16_t> BootOrder() {
    return DecodeOrder(CopyVariableCacheEntry(kBootOrderVariable));
  }
};

TEST_F(SecurityPage, ASetupPasswordIsStoredEncoded) {
  Answer("Setup Password", {u"abc"});
  Type(u"ABC");
  EXPECT_TRUE(Shows("Confirm New Password") && Shows("│*** "));
  Press(Key::kEnter);
  SaveAndExit();
  EXPECT_EQ(SetupPassword(nvram().Read(kPasswordVariableName, kPasswordVariableGuid)),
            Encoded(u"ABC"));
}

// Counts the heap blocks that still hold the secret, in either case, when they are freed.
int gBlocksFreedWithSecret = 0;

void InspectFreedBlock(const volatile void* block) {
  const void* start = const_cast<const void*>(block);
  if (!__sanitizer_get_ownership(start)) return;
  const std::u16string_view contents(static_cast<const char16_t*>(start),
                                     __sanitizer_get_allocated_size(start) / sizeof(char16_t));
  for (const auto secret : {u"hushhushhush", u"HUSHHUSHHUSH"}) {
    if (contents.find(secret) != contents.npos) ++gBlocksFreedWithSecret;
  }
}

TEST_F(SecurityPage, ATypedPasswordIsWipedBeforeItsMemoryIsFreed) {
  __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) {}, InspectFreedBlock);
  Answer("Setup Password", {u"hushhushhush", u"hushhushhush"});
  Answer("Setup Password", {u"hushhushhush", u"abc", u"abc"});
  ASSERT_EQ(SetupPassword(), Encoded(u"ABC"));
  EXPECT_EQ(gBlocksFreedWithSecret, 0);
}

TEST_F(SecurityPage, BadNewPasswordsChangeNothing) {
  Answer("Setup Password", {u""});
  Dismiss("Invalid Password");
  Answer("Setup Password", {u"ab"});
  Dismiss("Invalid Input Range");
  Answer("Setup Password", {u"abc", u"abd"});
  Dismiss("Invalid Password");
  EXPECT_EQ(SetupPassword(), Encoded(u""));
}

TEST_F(SecurityPage, TheCurrentPasswordIsCheckedEvenWithASecuredDrive) {
  host_.hdd_password = u"DISK";
  Answer("Setup Password", {u"abc", u"abc"});
  Answer("Setup Password", {u"disk"});
  Dismiss("Invalid Password");
  EXPECT_EQ(SetupPassword(), Encoded(u"ABC"));

  Answer("Setup Password", {u"abc", u""});
  Press(Key::kEscape);
  EXPECT_TRUE(Shows("Create New Password"));
  Enter(u"");
  Dismiss("Clear Old Password. Continue?");
  EXPECT_EQ(SetupPassword(), Encoded(u""));
}

TEST_F(SecurityPage, ADiskPasswordGoesOnlyToTheDrive) {
  const Bytes state = CopyVariableCacheEntry(kHddSecurityVariable);
  Answer("Disk Password", {u"one", u"one"});
  EXPECT_EQ(host_.hdd_password, u"ONE");
  Answer("Disk Password", {u"two"});
  Dismiss("Invalid Password");

  host_.hdd_frozen = true;
  Answer("Disk Password", {u"one", u"two", u"two"});
  Dismiss("Invalid Password");
  EXPECT_EQ(CopyVariableCacheEntry(kHddSecurityVariable), state);

  host_.hdd_frozen = false;
  Answer("Disk Password", {u"one", u"", u""});
  EXPECT_EQ(host_.hdd_password, u"");
}

TEST_F(SecurityPage, TheLanguageChangesAtOnce) {
  Select("Language").Press(Key('+'));
  EXPECT_EQ(AsciiFromBytes(nvram().Read(u"PlatformLang")), "de-DE");
  EXPECT_EQ(ValueOf("Language"), "[Deutsch]");
  EXPECT_EQ(GetOwnText(StringId::kLanguageName), u"Deutsch");
}

TEST_F(SecurityPage, BootOrderEntriesMove) {
  Select("First Boot").Press(Key('+'));
  EXPECT_THAT(BootOrder(), ElementsAre(1, 2, 3));
  Press(Key('-'));
  EXPECT_THAT(BootOrder(), ElementsAre(2, 1, 3));

  Select("Boot Order").Press(Key::kEnter);
  Enter(u"--");
  EXPECT_THAT(BootOrder(), ElementsAre(1, 3, 2));
}

TEST_F(SecurityPage, ALegacyOrderRowStoresTheEntryThatTheBoardNames) {
  const auto legacy_order = [] {
    return DecodeOrder(CopyVariableCacheEntry(kLegacyOrderVariable));
  };
  Select("Second Legacy").Press(Key('-'));
  EXPECT_THAT(legacy_order(), ElementsAre(1, 2, 3));

  host_.legacy_entry = 1;
  Press(Key('+'));
  EXPECT_THAT(legacy_order(), ElementsAre(2, 1, 3));
  EXPECT_EQ(ValueOf("Second Legacy"), "[Floppy]");
  ASSERT_EQ(host_.legacy_requests.size(), 2u);
  EXPECT_FALSE(host_.legacy_requests[0].second);
  EXPECT_TRUE(host_.legacy_requests[1].second);
}

}  // namespace
