/*
 * Checks what a control shows, offers and holds, given its IFR opcodes and the current values.
 * Setup is entered before every test, so a test starts from the loaded forms, changes the
 * questions that conditions and expressions depend on, and looks at the state, value, limits or
 * messages that result. Evaluating a control's conditions can also set its value, so StateOf is
 * more than a query.
 */
#include "setup_core/controls/condition_compare.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_defaults.h"
#include "setup_core/controls/control_options.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/controls/date_time_value.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_offsets.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/variables/default_caches.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

using enum CONTROL_CONDITION_STATE;

class Controls : public EngineTest {
 protected:
  void SetUp() override { EnterSetup(); }
  CONTROL_CONDITION_STATE StateOf(std::u16string_view prompt) {
    return EvaluateControlConditions(Control(prompt));
  }
};

TEST_F(Controls, HidingWinsOverGreyingInEitherNesting) {
  // Mode 0 hides and Gate 1 greys. The last row has both at once and must give kHidden whichever
  // condition is the outer one.
  const struct {
    uint8_t mode, gate;
    CONTROL_CONDITION_STATE state;
  } kCases[] = {{1, 0, kShown}, {1, 1, kGreyed}, {0, 0, kHidden}, {0, 1, kHidden}};
  for (const auto& [mode, gate, state] : kCases) {
    Change(u"Mode", mode);
    Change(u"Gate", gate);
    EXPECT_EQ(StateOf(u"Grey Around Hidden"), state);
    EXPECT_EQ(StateOf(u"Hidden Around Grey"), state);
    EXPECT_EQ(StateOf(u"By Rule"), mode == 0 ? kHidden : kShown);
  }
  EXPECT_EQ(StateOf(u"Broken Condition"), kShown);
}

TEST_F(Controls, AccessRulesOverrideConditions) {
  EXPECT_EQ(StateOf(u"Greyed For User"), kShown);
  EXPECT_EQ(StateOf(u"Hidden From User"), kShown);
  host_.restricted = true;
  EXPECT_EQ(StateOf(u"Greyed For User"), kGreyed);
  EXPECT_EQ(StateOf(u"Hidden From User"), kHidden);
  EXPECT_EQ(StateOf(u"Always"), kShown);
}

TEST_F(Controls, ChecksShowTheirOwnErrorText) {
  EXPECT_FALSE(ShowInconsistencyError(Page(u"Card Setup")));
  Change(u"Label", BytesOf(u"x"));
  EXPECT_TRUE(ShowInconsistencyError(Page(u"Card Setup")));
  // The label is still too short, but one message is shown per call, and the check of the lanes
  // comes before that of the label.
  Change(u"Lanes", 0);
  EXPECT_TRUE(ShowInconsistencyError(Page(u"Card Setup")));
  EXPECT_THAT(host_.messages, ElementsAre("Inconsistency error: Label too short.",
                                          "Inconsistency error: No lanes."));
}

TEST_F(Controls, ReadExpressionsSetTheValueUnlessUndefined) {
  // The rows run in order on the same controls, so a value that an expression leaves alone is
  // carried over from the row before.
  const struct { uint8_t code, kib, chosen; } kCases[] = {{0, 32, 2}, {1, 64, 7}, {5, 64, 2}};
  for (const auto& [code, kib, chosen] : kCases) {
    Change(u"Code", code);
    // Called for its effect: evaluating the control runs its read expression, which stores the
    // value.
    StateOf(u"KiB");
    StateOf(u"Chosen");
    EXPECT_EQ(ValueOf(u"KiB"), kib);
    EXPECT_EQ(ValueOf(u"Chosen"), chosen);
  }
}

TEST_F(Controls, OfferOnlyOptionsThatAreNotSuppressed) {
  EXPECT_EQ(GetControlOptions(Control(u"Mode")).options.size(), 3u);
  Change(u"Gate", 1);
  EXPECT_EQ(GetControlOptions(Control(u"Mode")).options.size(), 2u);

  // A checkbox is given options too, with the text for its checked state at index 1.
  const ControlOptions checkbox = GetControlOptions(Control(u"Loose"));
  EXPECT_EQ(GetHiiText(checkbox.hii_handle, checkbox.options[1].string_id), u"Enabled");
  EXPECT_TRUE(checkbox.interactive);
  EXPECT_EQ(GetControlStorageWidth(Control(u"Order")), 32u);
}

TEST_F(Controls, HaveLimitsOfTheirOwnWidth) {
  const auto limits = [&](std::u16string_view prompt) {
    const IfrOp* op = Control(prompt).opcode;
    return std::vector{GetIfrMinimum(op), GetIfrMaximum(op), GetIfrStep(op),
                       GetIfrStorageWidth(op)};
  };
  EXPECT_THAT(limits(u"Limit"), ElementsAre(10, 500, 5, 2));
  // The maximum needs more than 32 bits, so a limit cut to a narrower type would show.
  EXPECT_THAT(limits(u"Wide"), ElementsAre(1, 0x1122334455, 7, 8));
  // The limit of a password is in characters and its width in bytes: 20 characters of two bytes
  // make 40.
  EXPECT_THAT(limits(u"Password"), ElementsAre(testing::_, 20, 0, 40));
}

TEST_F(Controls, AreSpecialByTheirConditionAndKeepThatInACopy) {
  EXPECT_EQ(GetConditionCompareValue(Control(u"Sibling")), kNoSpecialKey);
  EXPECT_EQ(GetConditionVariableIndex(Control(u"Sibling")), Control(u"Gate").variable_index);

  CONTROL_RECORD copy = Control(u"Save");
  // Copying the record alone would leave both controls with the same opcodes. With opcodes of its
  // own, the copy can be changed to 33 while the original keeps 9, as the last check shows.
  CopyControlIfr(2, copy);
  IfrOp* const compare = FindConditionCompare(copy).opcode;
  // The offset below fits this opcode, so the test stops here if another one was found.
  ASSERT_EQ(compare->OpCode, EFI_IFR_EQ_ID_VAL_OP);
  SetIfrField(compare, ifr_offset::kComparedValue, uint16_t{33});
  const SPECIAL_CONTROL_RECORD* record;
  EXPECT_EQ(GetConditionCompareValue(copy, &record), 33);
  EXPECT_EQ(record->type, SpecialControlType::kFunction);
  EXPECT_EQ(GetSuppressIfEqValue(copy.condition, copy.opcode), 33);
  EXPECT_EQ(EvaluateControlConditions(copy), kShown);
  EXPECT_EQ(GetConditionCompareValue(Control(u"Save")), 9);
}

TEST_F(Controls, KeepDatesAndTimesInRangeWhereverTheyAreStored) {
  EFI_TIME time{};
  SetDateTimeValue(Control(u"Stored Date"), {2020, 6, 7});
  // A field out of range keeps its old value while the others are taken: month 13 leaves the 6,
  // and 2021 and 8 are stored.
  SetDateTimeValue(Control(u"Stored Date"), {2021, 13, 8});
  Change(u"Stored Time", Bytes{99, 30, 0});
  // Minute 61 leaves the 30. Hour 24 is refused as well, but the 99 stored before it is no hour
  // either, so the result is 0.
  SetDateTimeValue(Control(u"Stored Time"), {.Hour = 24, .Minute = 61, .Second = 10});
  GetDateTimeValue(Control(u"Stored Date"), &time);
  // Fills in the time and leaves the date from the call before, so one EFI_TIME can be checked for
  // both.
  GetDateTimeValue(Control(u"Stored Time"), &time);
  EXPECT_THAT(
      (std::vector<int>{time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second}),
      ElementsAre(2021, 6, 8, 0, 30, 10));

  EXPECT_EQ(SetDateTimeValue(Control(u"Alarm"), time), EFI_SUCCESS);
  // Reading the clock replaces the year, so the 2021 read next can only come from the alarm.
  GetDateTimeValue(Control(u"Clock"), &time);
  EXPECT_EQ(time.Year, firmware_.clock().Now().Year);
  GetDateTimeValue(Control(u"Alarm"), &time);
  EXPECT_EQ(time.Year, 2021);
  EXPECT_EQ(GetDateTimeValue(Control(u"Nowhere"), &time), EFI_UNSUPPORTED);
}

TEST_F(Controls, RefreshFromTheirStoreOnRequestOrOnAnEvent) {
  demo_forms::SettingsStore settings = StoredCardSettings();
  settings.lanes = 2;
  settings.ticks = 42;
  board::WriteStore(demo_forms::kSettingsStore, BytesOf(settings));
  // Both fields differ in the store, but the event belongs to Ticks: Lanes keeps the cached 4
  // until its own refresh.
  SignalEventGroup("77777777-2222-3333-4444-555555555555"_guid);
  EXPECT_EQ(ValueOf(u"Ticks"), 42u);
  EXPECT_EQ(ValueOf(u"Lanes"), 4u);
  EXPECT_EQ(RefreshControlValue(Control(u"Lanes")), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Lanes"), 2u);

  DeleteNvram(u"Values", demo_forms::kValuesStore.guid);
  EXPECT_EQ(RefreshControlValue(Control(u"Limit")), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Limit"), 20u);
}

TEST_F(Controls, TakePageDefaultsFromOneStoreOrFromAnExpression) {
  Change(u"Mode", 2);
  LoadPageDefaults(Control(u"Mode"), 3);
  EXPECT_EQ(ValueOf(u"Limit"), 40u);
  EXPECT_EQ(ValueOf(u"Mode"), 2u);

  Change(u"After Computed", 99);
  LoadPageDefaults(Control(u"Computed"), 0);
  EXPECT_EQ(ValueOf(u"Computed"), 42u);
  // The question after the computed one is not given a default along with it.
  EXPECT_EQ(ValueOf(u"After Computed"), 99u);
}

TEST_F(Controls, OfRoutedStoresGetTheirDefaultsInTheDefaultCaches) {
  // The store gets 1 so that it differs from the default of 4, which is what the cache must have
  // at offset 2, the place of lanes.
  board::WriteStore(demo_forms::kSettingsStore, BytesOf(demo_forms::SettingsStore{.lanes = 1}));
  EXPECT_EQ(ReadSetupDataDefaults(), EFI_SUCCESS);
  EXPECT_EQ(gStdDefaultsCache[Control(u"Lanes").variable_index][2], 4);
}

}  // namespace
