/*
 * Exercises saving, discarding and loading defaults against a simulated firmware. A typical test
 * seeds NVRAM and gBootOptions, calls EnterSetup to fill the caches, changes gVariableCache
 * directly or through Change, runs an action, and compares NVRAM, caches, events or messages.
 * Orders are seeded before EnterSetup because the views are built there; a default order written
 * later needs BuildDefaultCaches to be seen.
 */
#include "setup_core/actions/setup_actions.h"

#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/variables/defaults.h"
#include "setup_core/boot/legacy_order.h"
#include "setup_core/boot/load_options.h"
#include "setup_core/services/named_event.h"
#include "setup_core/variables/default_caches.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

using Order = std::vector<uint16_t>;
// Fills the place of a disabled entry in a boot or legacy view. The view alone does not tell which
// entry is meant; a save has to work that out from the loaded options.
constexpr uint16_t kMarker = 0xFFFF;

class Actions : public EngineTest {
 protected:
  BOOT_OPTION& AddBootOption(uint16_t number, uint32_t attributes) {
    // The attributes lead the variable in little-endian order, so byte 0 holds the active and
    // hidden bits that tests read back.
    firmware_.nvram().Write(Format(u"Boot%04X", number), kGlobalVariableGuid,
                            ByteWriter().Le32(attributes).Le16(0).Utf16z(u"Disk").bytes());
    return gBootOptions.emplace_back(BOOT_OPTION{number, attributes});
  }

  // group_offset is the byte position of the option's group in the stored legacy order, so it must
  // agree with the groups a test writes. A group takes 6 bytes plus 2 for each device.
  void AddLegacyOption(uint16_t number, size_t group_offset, Order bbs_indices) {
    BOOT_OPTION& option = AddBootOption(number, BOOT_OPTION::kActive);
    // Just a node header: the 4, 0 is its own length in little-endian order.
    option.device_path = {BBS_DEVICE_PATH, BBS_BBS_DP, 4, 0};
    option.group_offset = group_offset;
    for (const uint16_t index : bbs_indices) option.devices.push_back({index});
  }

  // BBS entries 0 and 1 are fixed disks, and 2 is a USB disk.
  void AddBbsTable() {
    paths_[0].AppendNode(SATA_DEVICE_PATH{});
    paths_[1].AppendNode(SATA_DEVICE_PATH{.HBAPortNumber = 1});
    paths_[2].AppendNode(USB_DEVICE_PATH{});
    host_.bbs_handles.emplace(3);
    for (size_t i = 0; i < 3; ++i) InstallProtocol((*host_.bbs_handles)[i], paths_[i].get());
  }

  static Bytes Groups(std::initializer_list<LEGACY_DEV_ORDER_GROUP> groups) {
    Bytes image;
    for (const LEGACY_DEV_ORDER_GROUP& group : groups) AppendLegacyGroup(image, group);
    return image;
  }

  void StoreBootOrder(const Order& order) {
    firmware_.nvram().Write(u"BootOrder", kGlobalVariableGuid, EncodeOrder(order));
  }
  Order StoredBootOrder() { return DecodeOrder(firmware_.nvram().Read(u"BootOrder")); }
  Order BootView() { return DecodeOrder(gVariableCache[kBootOrderVariable]); }

  // Members rather than locals, because the handles are given pointers into them.
  DevicePath paths_[3];
};

TEST_F(Actions, SaveTurnsTheBootViewIntoOrderAndActiveBits) {
  AddBootOption(1, BOOT_OPTION::kActive);
  AddBootOption(2, 0);
  AddBootOption(3, BOOT_OPTION::kActive);
  AddBootOption(4, BOOT_OPTION::kHidden);
  StoreBootOrder({1, 2, 3, 4});
  EnterSetup();
  EXPECT_THAT(BootView(), ElementsAre(1, kMarker, 3, 4));
  Watch(kBeforeSaveEvent, "before");
  Watch(kBootOrderChangedEvent, "order");
  Watch(kAfterSaveEvent, "after");

  // The view is as it was loaded, so the save raises no order event.
  SaveAllSettings();
  EXPECT_THAT(events_, ElementsAre("before", "after"));

  events_.clear();
  // Option 2 is now named, so it becomes active. Option 3 is the one no longer named, so it takes
  // the marker's place and loses its active bit. Option 4 keeps its hidden attribute, giving 2, 1,
  // 3, 4.
  gVariableCache.Assign(kBootOrderVariable, EncodeOrder(Order{2, 1, kMarker, 4}));
  SaveAllSettings();
  EXPECT_THAT(events_, ElementsAre("before", "order", "after"));
  EXPECT_THAT(StoredBootOrder(), ElementsAre(2, 1, 3, 4));
  EXPECT_EQ(firmware_.nvram().Read(u"Boot0002")[0], BOOT_OPTION::kActive);
  EXPECT_EQ(firmware_.nvram().Read(u"Boot0003")[0], 0);
  EXPECT_EQ(firmware_.nvram().Read(u"Boot0004")[0], BOOT_OPTION::kHidden);
}

// With gBootOptions empty, orders rebuilt from the options would come out empty and wipe both
// variables.
TEST_F(Actions, SaveLeavesTheOrdersAloneWhenNoOptionsWereLoaded) {
  const Bytes legacy = Groups({{2, {0, 1}}});
  StoreBootOrder({2, 1});
  firmware_.nvram().Write(kLegacyOrderName, kLegacyOrderGuid, legacy);
  EnterSetup();
  SaveAllSettings();
  EXPECT_THAT(StoredBootOrder(), ElementsAre(2, 1));
  EXPECT_EQ(firmware_.nvram().Read(kLegacyOrderName, kLegacyOrderGuid), legacy);
}

TEST_F(Actions, SaveSortsLegacyGroupsAndRecordsDisabledDevices) {
  AddBbsTable();
  AddLegacyOption(1, 0, {0, 1});
  AddLegacyOption(2, 10, {2});
  StoreBootOrder({1, 2});
  // 0xFF01 is BBS entry 1 with its high byte set to mark it disabled. The cache shows kMarker
  // there, and the save has to put the index back.
  firmware_.nvram().Write(kLegacyOrderName, kLegacyOrderGuid, Groups({{2, {0, 0xFF01}}, {5, {2}}}));
  EnterSetup();
  gVariableCache.Assign(kBootOrderVariable, EncodeOrder(Order{2, 1}));
  SaveAllSettings();

  EXPECT_EQ(firmware_.nvram().Read(kLegacyOrderName, kLegacyOrderGuid),
            Groups({{5, {2}}, {2, {0, 0xFF01}}}));
  EXPECT_EQ(CopyVariableCacheEntry(kLegacyOrderVariable), Groups({{5, {2}}, {2, {0, kMarker}}}));
  // The group of option 2 now comes first and takes 6 + 2 = 8 bytes, which moves option 1's group
  // from offset 0 to 8.
  EXPECT_EQ(FindBootOption(1)->group_offset, 8u);
  EXPECT_EQ(firmware_.nvram().Read(kDisabledDevicesName, kDisabledDevicesGuid),
            CopyBytes(paths_[1].bytes()));
}

TEST_F(Actions, SaveIsRefusedByANoSubmitCheckOrTheUser) {
  EnterSetup();
  Change(u"Limit", 450);
  EXPECT_FALSE(SaveChangesAndReset());
  EXPECT_THAT(host_.messages, ElementsAre("Submit error: Limit too high."));

  // 350 passes the check, so now only the user's answer stops the save. The refused value stays in
  // the cache, and the later yes stores it without another Change.
  Change(u"Limit", 350);
  host_.answer_yes = false;
  EXPECT_FALSE(SaveChangesAndReset());
  // The unary plus passes a promoted copy of the field instead of a reference to it.
  EXPECT_EQ(+StoredValues().limit, 20);
  EXPECT_FALSE(gResetNeeded);

  host_.answer_yes = true;
  EXPECT_TRUE(SaveChangesAndReset());
  EXPECT_EQ(+StoredValues().limit, 350);
  EXPECT_TRUE(gResetNeeded);
}

// What was stored stays stored, but nothing asks for the reset.
TEST_F(Actions, ASaveThatAStoreRefusesIsToldAndRequestsNoReset) {
  EnterSetup();
  // Cleared so that the checks below see only what this save does to the flags.
  gChangesSaved = gResetNeeded = false;
  Change(u"Limit", 350);
  firmware_.nvram().RefuseWrites();
  EXPECT_FALSE(SaveChangesAndReset());
  const uint32_t values = Control(u"Limit").variable_index;
  EXPECT_THAT(host_.messages, ElementsAre(Format("not saved: %u (%u)", values,
                                                 unsigned(SaveFailure::kNoRoomInNvram))));
  EXPECT_FALSE(gResetNeeded);
  EXPECT_TRUE(gChangesSaved);
  EXPECT_EQ(ValueOf(u"Limit"), 350u);
  EXPECT_EQ(+StoredValues().limit, 20);

  // The empty argument lifts the refusal. The cached 350 still counts as unsaved, so a retry
  // stores it, and the message count of 1 shows that it adds no complaint.
  firmware_.nvram().RefuseWrites({});
  EXPECT_TRUE(SaveChangesAndReset());
  EXPECT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(gResetNeeded);
  EXPECT_EQ(+StoredValues().limit, 350);
}

TEST_F(Actions, DiscardGoesBackToWhatWasLastSaved) {
  EnterSetup();
  Change(u"Language", 1);
  Change(u"Limit", 100);
  // Sets the state to return to: language 1 and limit 100. A language change reaches NVRAM at
  // once, so the discard has to write PlatformLang back as well as the cache.
  SaveAllSettings();
  Change(u"Language", 2);
  Change(u"Limit", 200);
  gResetNeeded = true;

  host_.answer_yes = false;
  EXPECT_EQ(DiscardChanges(true), EFI_ABORTED);
  EXPECT_EQ(ValueOf(u"Limit"), 200u);

  host_.answer_yes = true;
  EXPECT_TRUE(ExitWithoutSaving());
  EXPECT_EQ(ValueOf(u"Limit"), 100u);
  EXPECT_EQ(firmware_.nvram().Read(u"PlatformLang"), CopyBytes(BytesOf("fr-FR")));
  EXPECT_FALSE(gResetNeeded);
}

// A reset requested by SaveChangesAndReset survives leaving, unlike the flag set by hand in the
// test above, which the discard clears.
TEST_F(Actions, LeavingAfterASaveStillResets) {
  EnterSetup();
  SaveChangesAndReset();
  ExitWithoutSaving();
  EXPECT_TRUE(gResetNeeded);
}

TEST_F(Actions, DefaultsComeFromTheStoreOverTheFormsAndSpareLanguageAndPassword) {
  // The image holds just the first bytes of "Values": mode 0, gate 1.
  ByteWriter image;
  // 35 is the length of the whole entry: 4 + 2 + 4 bytes up to here, 16 for the GUID, 7 for the
  // name with its terminator and 2 of data. It must change with the data.
  image.Append(ElementBytes(std::string_view("NVAR"))).Le16(35).Le32(0x86FFFFFF);
  image.Write(demo_forms::kValuesStore.guid).Asciiz("Values").U8(0).U8(1);
  firmware_.nvram().Write(kStandardDefaultsName, kDefaultStoresGuid, image.bytes());
  EnterSetup();
  demo_.OnQuestion(demo_forms::demo_set::kPasswordQuestion, [](auto&) { return EFI_UNSUPPORTED; });
  Change(u"Limit", 300);
  Change(u"Quiet Boot", 0);
  Change(u"Language", 1);
  // A mark in the password slot that loading defaults must leave in place.
  gVariableCache[kPasswordVariable][40] = 0xEE;

  LoadDefaults(gStdDefaultsCache, nullptr);
  SaveAllSettings();
  EXPECT_EQ(StoredValues().mode, 0);
  EXPECT_EQ(StoredValues().gate, 1);
  // The image ends after two bytes, so the limit falls back from 300 to its default of 20.
  EXPECT_EQ(+StoredValues().limit, 20);
  EXPECT_EQ(StoredValues().untouched, 0x5A);
  EXPECT_EQ(ValueOf(u"Quiet Boot"), 1u);
  EXPECT_EQ(ValueOf(u"Language"), 1u);
  EXPECT_EQ(gVariableCache[kPasswordVariable][40], 0xEE);
  EXPECT_THAT(ReadSetupVariable(*FindVariableByStoreId(0xF017)), ElementsAre(1, 0));

  // The image was stored under the standard name only, so the manufacturing defaults still give
  // mode 2, not 0.
  LoadDefaults(gMfgDefaultsCache, nullptr);
  EXPECT_EQ(ValueOf(u"Mode"), 2u);
}

TEST_F(Actions, ADriverMaySupplyItsOwnDefault) {
  EnterSetup();
  card_.OnQuestion(demo_forms::card_set::kDepthQuestion, [](const board::QuestionEvent& event) {
    // The value is handed back through the event, and it takes the place of the default that the
    // forms would give.
    if (event.action == EFI_BROWSER_ACTION_DEFAULT_STANDARD) event.value.u16 = 64;
    return EFI_SUCCESS;
  });
  LoadDefaults(gStdDefaultsCache, nullptr);
  EXPECT_EQ(ValueOf(u"Depth"), 64u);
}

TEST_F(Actions, AnOutdatedDefaultBootOrderLosesNoOption) {
  for (const uint16_t number : {1, 2, 3}) AddBootOption(number, BOOT_OPTION::kActive);
  AddBootOption(4, 0);
  StoreBootOrder({1, 2, 3, 4});
  // Option 9 does not exist and is dropped, 3 moves to the front, and the unlisted 1 and 2 follow
  // in their present order. Inactive option 4 stays as a marker. The manufacturing defaults do not
  // use this order.
  firmware_.nvram().Write(kDefaultBootOrderName, kDefaultBootOrderGuid, EncodeOrder(Order{3, 9}));
  EnterSetup();
  LoadDefaults(gMfgDefaultsCache, nullptr);
  EXPECT_THAT(BootView(), ElementsAre(1, 2, 3, kMarker));
  LoadDefaults(gStdDefaultsCache, nullptr);
  EXPECT_THAT(BootView(), ElementsAre(3, 1, 2, kMarker));
}

TEST_F(Actions, TheDefaultLegacyOrderFollowsTheCurrentGroups) {
  AddBbsTable();
  const Bytes current = Groups({{2, {1, 0}}, {2, {2}}, {1, {7}}});
  firmware_.nvram().Write(kLegacyOrderName, kLegacyOrderGuid, current);
  EnterSetup();
  // In turn: the same groups shuffled, which keep the current group order but take the stored
  // device order; a group of type 3 that matches none, which brings back the current order whole;
  // too few groups; and bytes of the right size that form no groups. The last two leave the slot
  // empty.
  const std::pair<Bytes, Bytes> kCases[] = {
      {Groups({{1, {7}}, {2, {2}}, {2, {0, 1}}}), Groups({{2, {0, 1}}, {2, {2}}, {1, {7}}})},
      {Groups({{3, {7}}, {2, {2}}, {2, {0, 1}}}), current},
      {Groups({{1, {7}}}), {}},
      {Bytes(current.size(), 0xFE), {}},
  };
  for (const auto& [stored, expected] : kCases) {
    firmware_.nvram().Write(kDefaultLegacyOrderName, kDefaultLegacyOrderGuid, stored);
    // The default caches take in the stored order when they are built, so each case needs a
    // rebuild.
    BuildDefaultCaches();
    EXPECT_EQ(CopyBytes(gStdDefaultsCache[kLegacyOrderVariable]), expected);
  }
}

}  // namespace
