/*
 * Checks the talk between the setup engine and the drivers behind its forms: question callbacks,
 * the requests a driver returns from them, and the browser functions it calls itself. Most tests
 * enter setup, give a question a handler, then change a value or have the driver make a request,
 * and compare the cached value, the stored settings and what the host recorded. Requests about a
 * form act on the page in gShownPageIndex, so tests set it first. A handler stays in place until
 * another replaces it.
 */
#include "platform/event.h"
#include "platform/format.h"
#include "setup_core/actions/form_actions.h"
#include "setup_core/actions/question_callback.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/browser/form_browser.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/controls/password_value.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/parser/form_sets.h"
#include "support/text.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

using board::QuestionEvent;
namespace card = demo_forms::card_set;

class Callbacks : public EngineTest {
 protected:
  // Asks twice, as UEFI calls with a caller's buffer do: a size of 0 yields EFI_BUFFER_TOO_SMALL
  // and the bytes needed, and the second call fetches the text. Another status from the first
  // call, such as EFI_NOT_FOUND, is returned as it is and leaves the text alone.
  static EFI_STATUS Retrieve(std::u16string& text, const EFI_GUID* guid, const char16_t* name) {
    size_t size = 0;
    const EFI_STATUS status =
        gFormBrowser2.BrowserCallback(&gFormBrowser2, &size, nullptr, true, guid, name);
    if (status != EFI_BUFFER_TOO_SMALL) return status;
    // The size is in bytes and includes the terminator, which lands on the one the string has
    // anyway. For 40 bytes that makes 19 characters.
    text.assign(size / sizeof(char16_t) - 1, u'?');
    return gFormBrowser2.BrowserCallback(&gFormBrowser2, &size, text.data(), true, guid, name);
  }

  // Takes its text by value, since the call wants a buffer it may write to. No variable is named:
  // the target follows from the question whose callback is running, so a call from outside one is
  // refused.
  static EFI_STATUS Store(std::u16string text) {
    size_t size = 0;
    return gFormBrowser2.BrowserCallback(&gFormBrowser2, &size, text.data(), false, nullptr,
                                         nullptr);
  }

  // Runs `body` as the driver's answer to the card's action.
  void Act(std::function<void(const QuestionEvent&)> body) {
    card_.OnChanged(card::kActQuestion, std::move(body));
    // Sends CHANGING directly, so the handler runs although no value changes.
    InvokeQuestionCallback(Control(u"Act"), card::kActQuestion, EngineAction::kChanging);
  }

  void Request(EFI_BROWSER_ACTION_REQUEST request) {
    // The event is const, yet its request and value can be written, which is how a handler answers
    // the engine.
    Act([=](const QuestionEvent& event) { event.request = request; });
  }

  static EFI_STATUS SendForm(std::vector<EFI_HII_HANDLE> handles, const EFI_GUID* guid = nullptr) {
    return gFormBrowser2.SendForm(&gFormBrowser2, handles.data(), handles.size(), guid, 0, nullptr,
                                  nullptr);
  }

  std::vector<std::string> calls_;
};

TEST_F(Callbacks, TheDriverSeesOldAndNewValueAndMayCorrectIt) {
  EnterSetup();
  // Runs twice for one change. At CHANGING, action 0, the store still has the old 5 beside the new
  // 7; at CHANGED, action 1, both have the 8 that the first call put in its place.
  card_.OnQuestion(card::kDepthQuestion, [&](const QuestionEvent& event) {
    std::u16string stored;
    EXPECT_EQ(Retrieve(stored, &card::kGuid, u"Zz"), EFI_SUCCESS);
    EXPECT_TRUE(stored.starts_with(u"OFFSET=0&WIDTH="));
    // A VALUE is written as one hex number with the highest byte first, so its last four digits
    // are the first two bytes of the store, where Depth lies.
    calls_.push_back(Format("action %d type %d value %d stored %s", event.action, event.type,
                            event.value.u16, stored.substr(stored.size() - 4)));
    event.value.u16 = 8;
    return EFI_SUCCESS;
  });
  EXPECT_EQ(Change(u"Depth", 7), EFI_SUCCESS);
  EXPECT_THAT(calls_, ElementsAre("action 0 type 1 value 7 stored 0005",
                                  "action 1 type 1 value 8 stored 0008"));
  EXPECT_EQ(ValueOf(u"Depth"), 8u);
}

TEST_F(Callbacks, TheAnswerDecidesWhetherTheValueIsStored) {
  EnterSetup();
  // Depth goes from 5 to 7 in each case. The value is what it holds afterwards, and calls is 1
  // when CHANGED was not sent. A refusal keeps 5, a discard request brings 5 back after both
  // calls, and EFI_NOT_FOUND stores 7 but is still passed on to the caller.
  const struct {
    EFI_STATUS answer;
    EFI_BROWSER_ACTION_REQUEST request;
    uint64_t value;
    int calls;
    EFI_STATUS result;
  } kCases[] = {
      {EFI_ACCESS_DENIED, 0, 5, 1, EFI_ACCESS_DENIED},
      // The driver does not handle changes of the question, and so does not refuse this one.
      {EFI_UNSUPPORTED, 0, 7, 2, EFI_SUCCESS},
      {EFI_SUCCESS, EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, 5, 2, EFI_SUCCESS},
      {EFI_NOT_FOUND, 0, 7, 1, EFI_NOT_FOUND},
  };
  // The discard request acts on the shown page, which therefore has to be the one with Depth.
  gShownPageIndex = Page(u"Card Setup").page_id;
  int calls = 0;
  for (const auto& c : kCases) {
    // An agreeable handler replaces the one of the case before, which could refuse the return to
    // 5.
    card_.OnQuestion(card::kDepthQuestion, [](const QuestionEvent&) { return EFI_SUCCESS; });
    Change(u"Depth", 5);
    calls = 0;
    card_.OnQuestion(card::kDepthQuestion, [&](const QuestionEvent& event) {
      // The request is made at CHANGING alone; the count shows that CHANGED still follows.
      if (++calls == 1) event.request = c.request;
      return c.answer;
    });
    EXPECT_EQ(Change(u"Depth", 7), c.result);
    EXPECT_EQ(ValueOf(u"Depth"), c.value);
    EXPECT_EQ(calls, c.calls);
  }
  EXPECT_EQ(InvokeQuestionCallback(Control(u"Depth"), 1, EngineAction{5}), EFI_UNSUPPORTED);
}

// Some drivers refuse a value only once it has changed, and hold on to it for a save of their own;
// one that says why in a box is not told again, which could bring the box back.
TEST_F(Callbacks, ADriverThatRefusesAChangedValueSilentlyHearsOfTheOldOneAgain) {
  EnterSetup();
  for (const bool silent : {true, false}) {
    card_.OnQuestion(card::kDepthQuestion, [](const QuestionEvent&) { return EFI_SUCCESS; });
    Change(u"Depth", 5);
    // Saving makes 5 the value to go back to when 7 is refused.
    SaveAllSettings();
    std::vector<uint16_t> told;
    card_.OnQuestion(card::kDepthQuestion, [&](const QuestionEvent& event) {
      // CHANGING is accepted without a record, so the refusal of 7 comes after the value has
      // changed.
      if (event.action != EFI_BROWSER_ACTION_CHANGED) return EFI_SUCCESS;
      told.push_back(event.value.u16);
      if (event.value.u16 != 7) return EFI_SUCCESS;
      // Stands for the driver's box: the engine can tell from the console writes that the user has
      // been told.
      if (!silent) ++host_.console_writes;
      return EFI_INVALID_PARAMETER;
    });
    EXPECT_EQ(Change(u"Depth", 7), EFI_INVALID_PARAMETER);
    EXPECT_EQ(ValueOf(u"Depth"), 5u);
    // The silent driver hears 7 and then 5, which it accepts. The other hears 7 alone, though its
    // value goes back to 5 as well.
    EXPECT_EQ(told, silent ? std::vector<uint16_t>({7, 5}) : std::vector<uint16_t>({7}));
  }
}

TEST_F(Callbacks, EnteringSetupOpensAndRetrievesWithoutChangingValues) {
  // Installed before setup is entered, or the callbacks made on the way in would be missed.
  card_.OnQuestion(card::kDepthQuestion, [&](const QuestionEvent& event) {
    calls_.push_back(Format("action %d value %d", event.action, event.value.u16));
    return EFI_SUCCESS;
  });
  EnterSetup();
  SendBrowserActionToAll(EngineAction::kFormOpen);
  // Action 3 is FORM_OPEN, which comes with the value 0, and 2 is RETRIEVE, which comes with the
  // current 5. The last entry is from the call above.
  EXPECT_THAT(calls_, ElementsAre("action 3 value 0", "action 2 value 5", "action 3 value 0"));
  EXPECT_EQ(ValueOf(u"Depth"), 5u);
}

TEST_F(Callbacks, TextsAndLongListsMakeTheRoundTrip) {
  EnterSetup();
  card_.OnQuestion(card::kLabelQuestion, [&](const QuestionEvent& event) {
    if (event.action == EFI_BROWSER_ACTION_CHANGING) {
      // The driver answers by changing the text under the same string id. "Backup!!!" has nine
      // characters, and the label keeps the first eight.
      card_.SetText(event.value.string,
                    GetHiiText(card_.hii_handle(), event.value.string) + u"!!!");
    }
    return EFI_SUCCESS;
  });
  Change(u"Label", BytesOf(u"Backup"));
  EXPECT_EQ(GetControlText(Control(u"Label")), u"Backup!!");
  EXPECT_EQ(ValueOf(u"Code"), 1u);

  // Eight entries of four bytes. The 9 behind the zeros shows that the list is carried whole and
  // not cut at the first zero.
  const uint32_t order[] = {2, 1, 0, 0, 0, 0, 0, 9};
  EXPECT_EQ(Change(u"Order", BytesOf(order)), EFI_SUCCESS);
  ApplyForm(Page(u"Mapped").page_id);
  // The plus makes a plain value of the element, so that EXPECT_EQ binds no reference to the field
  // itself.
  EXPECT_EQ(+StoredCardSettings().order[7], 9u);
}

TEST_F(Callbacks, APasswordIsEncodedOnceAndLeftNowhereInTheClear) {
  EnterSetup();
  uint16_t id = 0;
  demo_.OnChanged(demo_forms::demo_set::kPasswordQuestion, [&](const QuestionEvent& event) {
    // The id is kept to look at the string again after the change: the driver sees the clear text
    // during its callback, and afterwards the string is empty.
    id = event.value.string;
    EXPECT_EQ(GetHiiText(demo_.hii_handle(), id), u"secret");
  });
  const std::u16string encoded = DuplicateAndEncodePassword(u"secret", 40);
  EXPECT_FALSE(IsPasswordSet(Control(u"Password")));
  // The clear text is handed over apart from the encoded bytes that Change stores, and it is what
  // the driver gets to see.
  SaveOldStringValue(&Control(u"Password"), u"secret");
  Change(u"Password", ElementBytes(encoded));
  EXPECT_EQ(GetHiiString(demo_.hii_handle(), id), u"");

  // Retrieving afterwards must not encode the password a second time, so the cached bytes are
  // compared with a single encoding.
  SendBrowserActionToAll(EngineAction::kRetrieve);
  EXPECT_EQ(CopyBytes(gVariableCache[kPasswordVariable].subspan(40, 40)),
            CopyBytes(ElementBytes(encoded)));
  EXPECT_TRUE(IsPasswordSet(Control(u"Password")));
}

TEST_F(Callbacks, ApplyAndDiscardReachLinkedPagesOnly) {
  EnterSetup();
  gShownPageIndex = Page(u"Mapped").page_id;
  Change(u"Lanes", 9);
  Change(u"Tagged", 1);
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  // Tagged is the field deep, and is reached from the shown page. Lanes has changed too, but the
  // store keeps its 4.
  EXPECT_EQ(StoredCardSettings().deep, 1);
  EXPECT_EQ(StoredCardSettings().lanes, 4);

  Change(u"Tagged", 0);
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT);
  // Discarding goes back to the applied 1, not to the value from before the apply. Lanes keeps its
  // unsaved 9.
  EXPECT_EQ(ValueOf(u"Tagged"), 1u);
  EXPECT_EQ(ValueOf(u"Lanes"), 9u);

  Request(EFI_BROWSER_ACTION_REQUEST_RESET);
  Request(EFI_BROWSER_ACTION_REQUEST_SUBMIT);
  Request(EFI_BROWSER_ACTION_REQUEST_EXIT);
  // "leave form" comes from the discard with exit above; the plain apply asks nothing of the host.
  EXPECT_THAT(host_.requests, ElementsAre("leave form", "reset", "submit", "exit"));
}

// A form holds many controls of one store, and a driver may act on every write it receives.
TEST_F(Callbacks, ApplySendsEachChangedStoreOnce) {
  EnterSetup();
  gShownPageIndex = Page(u"Mapped").page_id;
  const CountedRoutes counted(card_.driver_handle());
  // Nothing has changed yet, so there is nothing to send.
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  EXPECT_THAT(CountedRoutes::routed, IsEmpty());

  Change(u"Lanes", 9);
  Change(u"Tagged", 1);
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT);
  // Lanes and Tagged are fields of the same store, so two changes make one route.
  EXPECT_EQ(CountedRoutes::routed.size(), 1u);
  EXPECT_EQ(StoredCardSettings().deep, 1);
}

// A driver may act on a form that it is sent and then hold something else: one that deletes what
// a checkbox marked clears the mark. It is not asked while it was told of a change on a form that
// it has not been sent, which asking would make it forget.
TEST_F(Callbacks, WhatADriverLetsGoOfAfterAnApplyIsNoted) {
  EnterSetup();
  // The hook clears the mark in the store when settings are routed, as a driver does that has
  // acted on it.
  const CountedRoutes counted(card_.driver_handle(), [] {
    auto settings = board::ReadStoreAs<demo_forms::SettingsStore>(demo_forms::kSettingsStore);
    settings.deep = 0;
    board::WriteStore(demo_forms::kSettingsStore, BytesOf(settings));
  });
  Change(u"Depth", 7);
  Change(u"Tagged", 1);
  gShownPageIndex = Page(u"Deep").page_id;
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  // Depth was changed on another form, which has not been sent yet, so the driver is not asked and
  // nothing is noted.
  EXPECT_THAT(host_.dropped, IsEmpty());

  gShownPageIndex = Page(u"Card Setup").page_id;
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  const uint32_t index = Control(u"Tagged").variable_index;
  // A question without a store is left to its driver with the form, whatever it holds.
  const CONTROL_RECORD& loose = Control(u"Loose");
  // An entry has the variable index, the offset and the bytes in hex: 01 is the mark that the
  // driver cleared, and 00 is what Loose holds.
  EXPECT_THAT(host_.dropped,
              ElementsAre(Format("%u, %u: 01", index, offsetof(demo_forms::SettingsStore, deep)),
                          Format("%u, %u: 00", loose.variable_index, GetIfrVarOffset(loose))));
  // The driver may still read the mark from the form.
  EXPECT_EQ(ValueOf(u"Tagged"), 1u);
}

// RAM Disk makes a disk of the size given on its form, and then asks for the form to be discarded:
// the size is kept by no one, and so is no change.
TEST_F(Callbacks, AQuestionWithoutAStoreIsLeftToItsDriverWhenItsFormIsDiscarded) {
  EnterSetup();
  Change(u"Loose", 1);
  gShownPageIndex = Page(u"Card Setup").page_id;
  Request(EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT);
  const CONTROL_RECORD& loose = Control(u"Loose");
  EXPECT_THAT(host_.dropped,
              ElementsAre(Format("%u, %u: 01", loose.variable_index, GetIfrVarOffset(loose))));
  // There is no store to take an older value from, so the 1 stays and is noted as dropped.
  EXPECT_EQ(ValueOf(u"Loose"), 1u);
}

TEST_F(Callbacks, ApplyNeverWritesAViewToItsStore) {
  firmware_.nvram().Write(u"BootOrder", kGlobalVariableGuid, Bytes{1, 0});
  EnterSetup();
  // The cached order now differs from the one in NVRAM, so an apply that wrote it back would show.
  gVariableCache.Assign(kBootOrderVariable, Bytes{0xFF, 0xFF});
  EXPECT_EQ(ApplyForm(Page(u"Main").page_id), EFI_SUCCESS);
  EXPECT_EQ(firmware_.nvram().Read(u"PlatformLang"), CopyBytes(BytesOf("en-US")));
  EXPECT_THAT(firmware_.nvram().Read(u"BootOrder"), ElementsAre(1, 0));
  // The number of pages is one past the last index.
  EXPECT_EQ(ApplyForm(Pages().size()), EFI_INVALID_PARAMETER);
}

// A driver that leaves CHANGING alone has not refused a change that the user makes, but a refresh
// is no change of the user's: it acts on CHANGED, and would act on every tick.
TEST_F(Callbacks, ARefreshGoesOnToChangedOnlyWhenTheDriverTookTheChange) {
  EnterSetup();
  std::vector<EFI_BROWSER_ACTION> actions;
  // Captured by reference, so that a new answer takes effect without a new handler.
  EFI_STATUS answer = EFI_UNSUPPORTED;
  card_.OnQuestion(card::kTicksQuestion, [&](const QuestionEvent& event) {
    // Keeps CHANGING and CHANGED, which are 0 and 1, and leaves out the actions with higher
    // numbers.
    if (event.action <= EFI_BROWSER_ACTION_CHANGED) actions.push_back(event.action);
    return answer;
  });
  demo_forms::SettingsStore settings = StoredCardSettings();
  settings.ticks = 42;
  board::WriteStore(demo_forms::kSettingsStore, BytesOf(settings));
  SignalEventGroup(demo_forms::kTickEvent);
  EXPECT_EQ(ValueOf(u"Ticks"), 42u);
  EXPECT_THAT(actions, ElementsAre(EFI_BROWSER_ACTION_CHANGING));

  actions.clear();
  answer = EFI_SUCCESS;
  // The value is 42 already, and the driver is still called: a refresh does not depend on a
  // difference.
  SignalEventGroup(demo_forms::kTickEvent);
  EXPECT_THAT(actions, ElementsAre(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED));

  actions.clear();
  answer = EFI_UNSUPPORTED;
  // The same EFI_UNSUPPORTED that stopped the refresh lets a change of the user's go on to
  // CHANGED.
  EXPECT_EQ(Change(u"Ticks", 7), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Ticks"), 7u);
  EXPECT_THAT(actions, ElementsAre(EFI_BROWSER_ACTION_CHANGING, EFI_BROWSER_ACTION_CHANGED));
}

TEST_F(Callbacks, ADriverStoresEachBlockAtItsOffsetInItsOwnVariable) {
  EnterSetup();
  const Bytes setup = CopyVariableCacheEntry(0);
  const size_t size = gVariableCache[Control(u"Depth").variable_index].size();
  // No callback is running, so there is no driver whose variable could be meant.
  EXPECT_EQ(Store(u"OFFSET=0&WIDTH=1&VALUE=1"), EFI_UNSUPPORTED);
  Act([&](const QuestionEvent&) {
    // The numbers are hex: 0c is 12 for Lanes at offset 2, and 21 is 0x21 for Ticks at offset 3.
    // The width of 100 is 256 bytes, and must not make the cached variable grow.
    EXPECT_EQ(Store(u"OFFSET=2&WIDTH=1&VALUE=0c&OFFSET=3&WIDTH=100&VALUE=21"), EFI_SUCCESS);
    // The second block has no VALUE, so the whole text is refused. Its first block would have set
    // Depth to 1, but Depth keeps 5 below.
    EXPECT_EQ(Store(u"OFFSET=0&WIDTH=1&VALUE=1&OFFSET=2&WIDTH=1"), EFI_INVALID_PARAMETER);
    std::u16string text;
    // An unknown name is not found, and neither is a variable that belongs to another store.
    EXPECT_EQ(Retrieve(text, &card::kGuid, u"Other"), EFI_NOT_FOUND);
    EXPECT_EQ(Retrieve(text, &demo_forms::kValuesStore.guid, u"Values"), EFI_NOT_FOUND);
  });
  EXPECT_EQ(ValueOf(u"Depth"), 5u);
  EXPECT_EQ(ValueOf(u"Lanes"), 12u);
  EXPECT_EQ(ValueOf(u"Ticks"), 0x21u);
  EXPECT_EQ(gVariableCache[Control(u"Depth").variable_index].size(), size);
  // The offsets are counted in the driver's variable, so the first cache entry must be as before.
  EXPECT_EQ(CopyVariableCacheEntry(0), setup);
}

TEST_F(Callbacks, SendFormOffersOnlyTheGivenFormSets) {
  LoadEngine(demo_forms::kForms.setup_data);
  EXPECT_EQ(SendForm({}), EFI_INVALID_PARAMETER);
  // The engine's own handle does not count as a form set to offer.
  EXPECT_EQ(SendForm({gEngineHiiHandle}), EFI_NOT_FOUND);

  // Setup runs inside SendForm, at TPL_APPLICATION even though the caller has raised the level.
  // Its EFI_TIMEOUT comes back as the result of SendForm, and the caller's level is restored.
  host_.run_setup = [&] {
    EXPECT_EQ(CurrentTpl(), TPL_APPLICATION);
    ParseAllFormSets();
    // With setup marked as running, a nested SendForm is refused and a message is shown.
    host_.setup_running = true;
    EXPECT_EQ(SendForm({card_.hii_handle()}), EFI_UNSUPPORTED);
    host_.setup_running = false;
    return EFI_TIMEOUT;
  };
  const ScopedTpl tpl(TPL_CALLBACK);
  EXPECT_EQ(SendForm({gEngineHiiHandle, card_.hii_handle()}), EFI_TIMEOUT);
  EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
  EXPECT_THAT(host_.messages, ElementsAre(testing::StartsWith("SendForm Unsupported: ")));
  EXPECT_EQ(Page(u"Card Setup").flags, 0u);
  EXPECT_FALSE(Pages()[1].is_bound());

  // The GUID is that of another form set than the card's, so the card's page is parsed but kept
  // out of the menu.
  SendForm({card_.hii_handle()}, &demo_forms::demo_set::kGuid);
  EXPECT_EQ(Page(u"Card Setup").flags, kPageNotInMenu);
}

}  // namespace
