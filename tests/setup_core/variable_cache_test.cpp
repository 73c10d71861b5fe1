/*
 * Checks the variable caches between the forms and their stores: their memory layout, access by
 * offset and width, user defaults, and the routing of values to drivers. Change and
 * SetVariableValue alter a cache slot, SaveAllSettings carries it to NVRAM or through a driver's
 * RouteConfig, and loading or refreshing brings it back through ExtractConfig. Cache, UserDefaults
 * and Routing are one fixture under three names, which only group the tests by subject.
 */
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/variables/passwords.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/variables/config_routing.h"
#include "setup_core/variables/config_string.h"
#include "setup_core/variables/default_caches.h"
#include "setup_core/variables/user_defaults.h"
#include "support/text.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

using Cache = EngineTest;
using UserDefaults = EngineTest;
using Routing = EngineTest;

// The caches outlive a boot from the setup, where a block for each value would pin pool pages all
// over the memory that the booting system is given.
TEST(CacheCopy, HoldsItsValuesTogetherAlignedAndApartFromTheOriginal) {
  constexpr size_t kAlignment = alignof(std::max_align_t);
  VariableCache original;
  original.SetCount(4);
  original.Assign(0, Bytes{1, 2, 3});
  original.Assign(2, Bytes(40, 7));
  original.Assign(3, Bytes{5});

  VariableCache copy = original;
  EXPECT_EQ(reinterpret_cast<uintptr_t>(copy[0].data()) % kAlignment, 0u);
  // Each slot is rounded up to whole alignment units: 3 bytes take one, the empty slot 1 takes
  // none, and 40 bytes take three. With an alignment of 16 the slots start at 0, 16 and 64.
  EXPECT_EQ(copy[2].data(), copy[0].data() + kAlignment);
  EXPECT_EQ(copy[3].data(), copy[2].data() + 3 * kAlignment);
  EXPECT_THAT(copy[1], IsEmpty());

  // A slot that grows moves out of the block, and the others stay where they are.
  const uint8_t* first = copy[0].data();
  copy.Grow(2, 64);
  // Three bytes still fit the three-byte slot, so they are written in place and the address does
  // not change.
  copy.Assign(0, Bytes{9, 9, 9});
  EXPECT_EQ(copy[0].data(), first);
  EXPECT_EQ(copy[2].size(), 64u);
  EXPECT_EQ(copy[2][39], 7);
  EXPECT_THAT(original[0], ElementsAre(1, 2, 3));

  VariableCache moved = std::move(copy);
  // A move hands over the block itself, so pointers into the slots stay good.
  EXPECT_EQ(moved[0].data(), first);
  original = moved;
  EXPECT_THAT(original[0], ElementsAre(9, 9, 9));
  moved.SetCount(1);
  EXPECT_THAT(moved[0], ElementsAre(9, 9, 9));
  moved.Free();
  EXPECT_FALSE(moved.loaded());
}

TEST_F(Cache, ReadsZerosBeyondASlotAndGrowsOnWrite) {
  EnterSetup();
  gVariableCache.Assign(kTimeoutVariable, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  // Starts as all ones, so that the check also proves the bytes beyond the slot are written as
  // zeros.
  uint32_t value = ~0u;
  // Bytes 6 to 9 of an eight-byte slot are 7, 8 and two zeros past its end, which read as 0x0807.
  EXPECT_EQ(GetVariableValue(kTimeoutVariable, 6, 4, &value), EFI_SUCCESS);
  EXPECT_EQ(value, 0x0807u);
  // Writing 2 bytes at offset 10 grows the slot to 12; the gap at 8 and 9 is filled with zeros,
  // and the low bytes of 0x0807 follow as 7, 8.
  EXPECT_EQ(SetVariableValue(kTimeoutVariable, 10, 2, &value), EFI_SUCCESS);
  EXPECT_THAT(CopyVariableCacheEntry(kTimeoutVariable),
              ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 7, 8));

  // Refused are an index past the last variable, the slot that holds the user defaults, and a
  // width of zero.
  EXPECT_EQ(GetVariableValue(Variables().size(), 0, 1, &value), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GetVariableValue(kUserDefaultsVariable, 0, 1, &value), EFI_INVALID_PARAMETER);
  EXPECT_EQ(SetVariableValue(kTimeoutVariable, 0, 0, &value), EFI_INVALID_PARAMETER);
}

TEST_F(Cache, ReportsChangesOfSettingsOnly) {
  EnterSetup();
  const uint8_t value = 1;
  for (const auto& [index, reported] :
       {std::pair{12, false}, {16, true}, {21, true}, {30, false}}) {
    // Cleared on each pass, so that a change reported for one slot does not count for the next.
    gValueChanged = false;
    SetVariableValue(index, 0, 1, &value);
    EXPECT_EQ(gValueChanged, reported) << index;
  }
}

TEST_F(Cache, StoresTheLanguageAtOnceAndAsItsCode) {
  EnterSetup();
  // The question's value is an index into the languages, but NVRAM gets the code with its
  // terminator, and without a save. Index 3 is past the last language, so it is refused and the
  // stored code stays.
  EXPECT_EQ(Change(u"Language", 2), EFI_SUCCESS);
  EXPECT_THAT(firmware_.nvram().Read(u"PlatformLang"), ElementsAre('d', 'e', 0));
  EXPECT_EQ(ValueOf(u"Language"), 2u);

  EXPECT_EQ(Change(u"Language", 3), EFI_INVALID_PARAMETER);
  EXPECT_THAT(firmware_.nvram().Read(u"PlatformLang"), ElementsAre('d', 'e', 0));
}

TEST_F(Cache, FillsAMissingVariableFromTheDefaults) {
  // Removed before EnterSetup, so that loading meets a missing variable and has to take the limit
  // from the defaults.
  DeleteNvram(u"Values", demo_forms::kValuesStore.guid);
  EnterSetup();
  EXPECT_EQ(ValueOf(u"Limit"), 20u);
  EXPECT_EQ(firmware_.nvram().Read(kPasswordVariableName, kPasswordVariableGuid).size(), 81u);
}

TEST_F(Cache, KeepsQuestionsWithoutAStoreOutOfEverySavedVariable) {
  EnterSetup();
  // A first save settles whatever loading left to be written, so the comparison at the end sees
  // only the effect of Scratch and Loose.
  SaveAllSettings();
  const auto before = firmware_.nvram().Stored();
  EXPECT_EQ(ValueOf(u"Scratch"), 9u);
  EXPECT_EQ(Change(u"Scratch", 77), EFI_SUCCESS);
  EXPECT_EQ(Change(u"Loose", 1), EFI_SUCCESS);
  SaveAllSettings();
  EXPECT_EQ(ValueOf(u"Scratch"), 77u);
  EXPECT_EQ(ValueOf(u"Loose"), 1u);
  EXPECT_TRUE(firmware_.nvram().Stored() == before);
}

TEST_F(UserDefaults, BringBackSettingsButNeitherPasswordsNorTheAccessLevel) {
  EnterSetup();
  const uint32_t kSystemAccess = 30;
  gVariableCache.Assign(kSystemAccess, Bytes{0});
  gVariableCache[kPasswordVariable][40] = 0xEE;
  Change(u"Limit", 123);
  SaveUserDefaults();
  const Bytes image = ReadSetupVariable(kUserDefaultsVariable);
  // The mark is searched for together with the zeros around it, as a lone 0xEE could turn up
  // elsewhere in the image by chance.
  const Bytes password = {0, 0xEE, 0};
  EXPECT_EQ(std::search(image.begin(), image.end(), password.begin(), password.end()), image.end());

  Change(u"Limit", 30);
  // Both spared slots now differ from their state at the time of the save, so a restore that
  // touched them would show.
  gVariableCache[kPasswordVariable][40] = 0xDD;
  gVariableCache[kSystemAccess][0] = 1;
  RestoreUserDefaults();
  EXPECT_EQ(ValueOf(u"Limit"), 123u);
  EXPECT_EQ(gVariableCache[kPasswordVariable][40], 0xDD);
  EXPECT_EQ(gVariableCache[kSystemAccess][0], 1);
  EXPECT_TRUE(gResetNeeded);
}

TEST_F(UserDefaults, FollowAMovedVariableAndStopAtACutEntry) {
  EnterSetup();
  // Nothing has been saved as user defaults yet, so the restore has no effect and asks for no
  // reset.
  RestoreUserDefaults();
  EXPECT_FALSE(gResetNeeded);

  // Builds one saved entry: a number, the size of the values, the store's GUID and name, and the
  // values themselves.
  const auto entry = [](uint16_t limit) {
    const demo_forms::ValuesStore values{.limit = limit};
    ByteWriter out;
    out.Le32(2).Le16(sizeof(values)).Write(demo_forms::kValuesStore.guid);
    return out.Utf16z(u"Values").Fill(66).Write(values).Take();
  };
  Bytes image = Bytes{0xFF, 0xFF, 0xFF, 0xFF} + entry(111) + entry(222);
  // Leaves the second entry one byte short. It must be dropped whole, so the limit ends at 111
  // from the first entry and not at 222.
  image.pop_back();
  gVariableCache.Assign(kUserDefaultsVariable, image);
  RestoreUserDefaults();
  EXPECT_EQ(ValueOf(u"Limit"), 111u);
}

TEST_F(Routing, CarriesBufferAndNameValueStoresBothWays) {
  EnterSetup();
  EXPECT_EQ(GetControlText(Control(u"Title")), u"Volume");
  Change(u"Lanes", 8);
  Change(u"Number", 0x234);
  Change(u"Title", BytesOf(u"Data"));
  SaveAllSettings();
  EXPECT_EQ(StoredCardSettings().lanes, 8);
  const auto names = board::ReadStoreAs<demo_forms::NamesStore>(demo_forms::kNamesStore);
  EXPECT_EQ(+names.Number, 0x234);

  // Reads everything back from the stores, so the checks below see what the driver returned and
  // not what was left in the cache.
  LoadVariableCache();
  EXPECT_EQ(ValueOf(u"Number"), 0x234u);
  EXPECT_EQ(GetControlText(Control(u"Title")), u"Data");
}

// Some drivers act on every write, whatever it holds: one adds a boot option each time.
TEST_F(Routing, ASaveReachesOnlyTheStoresThatHoldAChange) {
  EnterSetup();
  const CountedRoutes counted(card_.driver_handle());

  SaveAllSettings();
  EXPECT_THAT(CountedRoutes::routed, IsEmpty());

  Change(u"Lanes", 8);
  SaveAllSettings();
  // Stops the test here if nothing was routed, since the next line reads the first element.
  ASSERT_EQ(CountedRoutes::routed.size(), 1u);
  EXPECT_NE(CountedRoutes::routed[0].find(u"&VALUE="), std::u16string::npos);
  EXPECT_EQ(StoredCardSettings().lanes, 8);

  // What was saved is what the store holds now; a value changed and changed back is no change.
  CountedRoutes::routed.clear();
  SaveAllSettings();
  const uint64_t number = ValueOf(u"Number");
  // Changes are judged by value against what was last saved, so going up by one and back routes
  // nothing.
  Change(u"Number", number + 1);
  Change(u"Number", number);
  SaveAllSettings();
  EXPECT_THAT(CountedRoutes::routed, IsEmpty());

  // Nor is what the driver stored itself, once a refresh has shown it.
  demo_forms::SettingsStore settings = StoredCardSettings();
  settings.lanes = 2;
  // Written behind the cache's back. The refresh takes the new value both as the shown one and as
  // the one to compare with; without the latter, the save would send the driver its own value.
  board::WriteStore(demo_forms::kSettingsStore, BytesOf(settings));
  EXPECT_EQ(RefreshControlValue(Control(u"Lanes")), EFI_SUCCESS);
  EXPECT_EQ(ValueOf(u"Lanes"), 2u);
  SaveAllSettings();
  EXPECT_THAT(CountedRoutes::routed, IsEmpty());
}

TEST_F(Routing, RefusesAResponseThatIsMalformedOrShort) {
  EnterSetup();
  // Static because the lambda below has to convert to a plain function pointer and so cannot
  // capture it.
  static std::u16string response;
  auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(card_.driver_handle());
  access->ExtractConfig = [](EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t*, const char16_t**,
                             char16_t** results) EFIAPI {
    *results = DuplicateWideString(response);
    return EFI_SUCCESS;
  };
  const std::u16string header = u"GUID=00&NAME=0041&PATH=7f";
  // VALUE is a number with its highest digits first, while the store is little-endian: ABC over
  // two bytes is 0x0ABC, held as BC 0A. Blocks may come in any order, and a section with ALTCFG is
  // left aside. The last three cases fail: one byte of the two asked for, a width far beyond the
  // data, and a header with no PATH.
  const std::pair<std::u16string, Bytes> kCases[] = {
      {header + u"&OFFSET=0&WIDTH=2&VALUE=ABC", {0xBC, 0x0A}},
      {header + u"&OFFSET=1&WIDTH=1&VALUE=12&OFFSET=0&WIDTH=1&VALUE=34", {0x34, 0x12}},
      {header + u"&OFFSET=0&WIDTH=2&VALUE=1234&" + header + u"&ALTCFG=0000", {0x34, 0x12}},
      {header + u"&OFFSET=0&WIDTH=1&VALUE=12", {}},
      {header + u"&OFFSET=0&WIDTH=ffffffff&VALUE=12", {}},
      {u"GUID=00&NAME=0041&OFFSET=0&WIDTH=2&VALUE=1234", {}},
  };
  for (const auto& [text, expected] : kCases) {
    response = text;
    Bytes value;
    // An empty expectation stands for EFI_NOT_FOUND.
    EXPECT_EQ(ReadVarStoreConfig(Variables()[Control(u"Depth").variable_index], 0, 2, &value),
              expected.empty() ? EFI_NOT_FOUND : EFI_SUCCESS);
    EXPECT_EQ(value, expected);
  }
}

// A driver that answers only to its own name for the store that its form calls "Zz".
struct RenamedStore {
  // Everything is static because the protocol calls plain functions that get no pointer to this
  // state.
  static inline std::u16string header;
  static inline Bytes held;
  static inline std::u16string others;  // More stores in the answer to a request for all.

  // Its GUID and name; the path is the routing's to match, and this driver takes any.
  static bool IsOurs(const char16_t* text) {
    // The compared part runs up to and including the "&" before PATH, so a longer name that merely
    // starts with this one does not match.
    return ViewOf(text).starts_with(header.substr(0, header.find(u"&PATH=") + 1));
  }

  static EFI_STATUS EFIAPI Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                   const char16_t** progress, char16_t** results) {
    *progress = request;
    // A null request asks for all stores and is always answered, with the others appended. This is
    // how the routing can find a store whose name it does not know.
    if (request && !IsOurs(request)) return EFI_NOT_FOUND;
    *results = DuplicateWideString(header + Format(u"&OFFSET=0&WIDTH=%x&VALUE=", held.size()) +
                                   ValueToConfigHex(held) + (request ? u"" : others));
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* configuration,
                                 const char16_t** progress) {
    *progress = configuration;
    if (!IsOurs(configuration)) return EFI_NOT_FOUND;
    const auto blocks = ParseConfigBlocks(*GetConfigBody(ViewOf(configuration)));
    // A write has to cover the store in a single block, as its value replaces all that is held.
    if (!blocks || blocks->size() != 1) return EFI_INVALID_PARAMETER;
    held = blocks->front().value;
    return EFI_SUCCESS;
  }
};

TEST_F(Routing, ReachesADriverThatKnowsItsStoreByAnotherName) {
  EnterSetup();
  const VARIABLE_RECORD& record = Variables()[Control(u"Depth").variable_index];
  const auto header_named = [&](std::u16string_view name) {
    VARIABLE_RECORD renamed = record;
    // The whole name is cleared first, because copy adds no terminator and a longer old name would
    // show through.
    std::fill(std::begin(renamed.name), std::end(renamed.name), u'\0');
    name.copy(renamed.name, VARIABLE_RECORD::kMaxNameLength);
    std::u16string header;
    EXPECT_EQ(BuildConfigHeaderForStore(renamed, &header), EFI_SUCCESS);
    return header;
  };
  RenamedStore::header = header_named(u"Settings");
  RenamedStore::held = Bytes(record.size, 0x11);
  auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(card_.driver_handle());
  access->ExtractConfig = RenamedStore::Extract;
  access->RouteConfig = RenamedStore::Route;

  Bytes value;
  // The form's own name is refused, so the value has to come from the answer for all stores, where
  // this one agrees in GUID, size and path. The write below takes the same way.
  EXPECT_EQ(ReadVarStoreConfig(record, 1, 2, &value), EFI_SUCCESS);
  EXPECT_EQ(value, (Bytes{0x11, 0x11}));
  EXPECT_EQ(WriteVarStoreConfig(record, Bytes(record.size, 0x22)), EFI_SUCCESS);
  EXPECT_EQ(RenamedStore::held, Bytes(record.size, 0x22));

  // Nothing is guessed: not a store of another size, not one of two that fit, not one under
  // another driver's path.
  const std::u16string spare = u"&" + header_named(u"Spare") +
                               Format(u"&OFFSET=0&WIDTH=%x&VALUE=", record.size) +
                               ValueToConfigHex(Bytes(record.size, 0x33));
  struct Case {
    size_t held_size;
    std::u16string others;
    std::u16string header;
  };
  const Case kCases[] = {
      {record.size + 1u, u"", header_named(u"Settings")},
      {record.size, spare, header_named(u"Settings")},
      {record.size, u"", BuildConfigHeader(record.guid, u"Settings", Bytes{0x7F, 0xFF, 4, 0})},
  };
  // Each case breaks one condition for a match. The held bytes must still be 0x44 afterwards,
  // which shows that no write went to a store that was merely similar.
  for (const Case& c : kCases) {
    RenamedStore::held = Bytes(c.held_size, 0x44);
    RenamedStore::others = c.others;
    RenamedStore::header = c.header;
    EXPECT_EQ(ReadVarStoreConfig(record, 0, 1, &value), EFI_NOT_FOUND);
    EXPECT_EQ(WriteVarStoreConfig(record, Bytes(record.size)), EFI_NOT_FOUND);
    EXPECT_EQ(RenamedStore::held, Bytes(c.held_size, 0x44));
  }
  // Static state outlives the test, so the extra store is removed again.
  RenamedStore::others.clear();
}

TEST_F(Routing, WritesHeadersInLowerCaseAndNeverTheBootRomStore) {
  // The GUID is spelled out byte by byte as it lies in memory, so its first field 000000AB becomes
  // ab000000 while the tail keeps its order. Each character of the name becomes four digits: Z is
  // 005a and z is 007a.
  EXPECT_EQ(BuildConfigHeader("000000AB-0000-0000-0000-0000000000CD"_guid, u"Zz", Bytes{0x7F}),
            u"GUID=ab0000000000000000000000000000cd&NAME=005a007a&PATH=7f");
  const VARIABLE_RECORD undi{"A31ABB16-C627-475B-988E-7EE0776740F3"_guid, u"UndiNVData"};
  // The result is success and not EFI_NOT_FOUND, so this store cannot make a save count as failed.
  EXPECT_EQ(WriteVarStoreConfig(undi, Bytes{1}), EFI_SUCCESS);
}

}  // namespace
