#include "forms/board.h"
#include "platform/format.h"
#include "setup_core/actions/setup_actions.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/controls/control_value.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/ifr/ifr_walk.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/variables/unstored_variable.h"
#include "support/text.h"
#include "tests/harness/build_folder.h"
#include "tests/setup_core/engine_fixture.h"

namespace {

const ConstByteSpan kDemoPackages = demo_forms::demo_set::kFormSet.package_list;
const ConstByteSpan kCardPackages = demo_forms::card_set::kFormSet.package_list;

class Parser : public EngineTest {
 protected:
  uint64_t DynamicPageCount() {
    const Bytes stored = ReadSetupVariable(kDynamicPageCountVariable);
    EXPECT_EQ(stored.size(), 8u);
    EXPECT_EQ(stored, CopyVariableCacheEntry(kDynamicPageCountVariable));
    return stored.at(0);
  }

  uint16_t IndexOf(std::u16string_view title) { return Page(title).page_id; }

  // All that the parser and the forms compiler must agree on, one line for each control.
  static std::vector<std::string> Describe(EFI_HII_HANDLE handle) {
    std::vector<std::string> lines;
    ForEachBoundControl([&](const CONTROL_RECORD& c) {
      if (c.hii_handle != handle) return;
      constexpr uint32_t kAccessBits = 0x6;
      const bool is_stored = GetControlStorageWidth(c) && !IsUnstoredVariable(c.variable_index);
      const auto* values = reinterpret_cast<const uint8_t*>(&c + 1);
      const auto distance =
          c.opcode && c.condition ? IfrBytes(c.opcode) - IfrBytes(c.condition) : 0;
      lines.push_back(Format(
          "page %d '%s' kind %d id %d help %d flags %x variable %d condition %d count %d values %a",
          c.page_id, GetHiiText(handle, c.prompt_id), c.kind, c.question_id, c.help_id,
          c.flags & ~kAccessBits, is_stored ? c.variable_index : 0, distance,
          c.opcode ? c.opcode_count : 0,
          testing::PrintToString(Bytes(values, values + c.size() - sizeof(c)))));
    });
    return lines;
  }

  // An opcode that changes nothing but the package's length.
  static Bytes Lengthened(ConstByteSpan packages) {
    return InsertAfter(packages, EFI_IFR_FORM_SET_OP, Op(EFI_IFR_IMAGE_OP, uint16_t{1}));
  }

  void ExpectLiveParseToMatchBlob(const board::FormSetDriver& driver, ConstByteSpan packages) {
    const std::vector<std::string> prebuilt = Describe(driver.hii_handle());
    Update(driver, Lengthened(packages));
    ParseAllFormSets();
    const std::vector<std::string> live = Describe(driver.hii_handle());
    ASSERT_EQ(live.size(), prebuilt.size());
    for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(live[i], prebuilt[i]);
  }
};

TEST_F(Parser, RefusesAMissingOrDamagedBlob) {
  EXPECT_EQ(LoadEngine({}), EFI_NOT_FOUND);
  EXPECT_EQ(LoadEngine(demo_forms::kForms.setup_data.first(200)), EFI_VOLUME_CORRUPTED);
  EXPECT_EQ(ParseAllFormSets(), EFI_NOT_READY);
}

TEST_F(Parser, BindsPrebuiltPagesAndParsesTheRest) {
  gPlatformPagesParentId = 2;
  EnterSetup();
  EXPECT_EQ(IndexOf(u"Main"), 1);
  EXPECT_EQ(Control(u"To Other").target_page_id, IndexOf(u"Other"));
  EXPECT_EQ(Page(u"Other").parent_page_id, 1);
  EXPECT_EQ(DynamicPageCount(), 1u);

  EXPECT_EQ(Page(u"Card Setup").flags, kPageNotInMenu | kPageDynamic);
  EXPECT_EQ(Page(u"Card Setup").parent_page_id, 2);
  EXPECT_EQ(Page(u"Mapped").parent_page_id, IndexOf(u"Card Setup"));
  EXPECT_EQ(Page(u"Deep").parent_page_id, IndexOf(u"Mapped"));
  EXPECT_EQ(Page(u"Mapped").flags & kPageModal, kPageModal);
  EXPECT_EQ(Control(u"Tagged").kind, CONTROL_KIND_TAGGED_CHECKBOX);
  EXPECT_EQ(Control(u"Lanes").refresh_countdown(), 255);
  EXPECT_EQ(Utf16FromBytes(Control(u"Label").standard_default()), u"Disk");
  // The name/value store shares its GUID with the buffer store.
  EXPECT_EQ(Variables()[Control(u"Depth").variable_index].name, std::u16string(u"Zz"));
  EXPECT_EQ(Variables()[Control(u"Title").variable_index].name, std::u16string(u"Title"));
}

TEST_F(Parser, ListsTopPagesAndMenuFormsOnTheRootPageAtEveryParse) {
  EnterSetup();
  ParseAllFormSets();
  std::vector<uint16_t> targets;
  for (const CONTROL_RECORD& entry : PageControls(Pages()[kRootPage])) {
    targets.push_back(entry.target_page_id);
  }
  EXPECT_THAT(targets, ElementsAre(1, 1, IndexOf(u"Conditions"), 1, IndexOf(u"Card Setup")));
  const CONTROL_RECORD& first = PageControls(Pages()[kRootPage])[0];
  EXPECT_EQ(GetHiiText(first.hii_handle, GetIfrPromptId(first.opcode)), u"Demo");

  FreeParsedFormSets();
  PAGE_RECORD* page;
  EXPECT_EQ(GetPageRecord(0, &page), EFI_NOT_READY);
  card_.Uninstall();
  EXPECT_FALSE(gPackageNotifyPending);
}

TEST_F(Parser, AgreesWithTheFormsCompiler) {
  EnterSetup();
  ExpectLiveParseToMatchBlob(demo_, kDemoPackages);
}

TEST_F(Parser, AgreesWithTheFormsCompilerOnTheBoardsPages) {
  demo_.Uninstall();
  board::FormSetDriver pages(board::forms::main_set::kFormSet);
  pages.Install();
  EnterSetup(ReadHostFile(InBuildFolder("generated/forms/board.bin")));
  ExpectLiveParseToMatchBlob(pages, board::forms::main_set::kFormSet.package_list);
}

TEST_F(Parser, RenumbersLaterPagesWhenAChangedFormSetHasMoreForms) {
  const Bytes form = Scope(Op(EFI_IFR_FORM_OP, uint16_t{77}, uint16_t{0}), TextOp());
  Update(demo_, InsertAfter(kDemoPackages, EFI_IFR_FORM_OP,
                            Op(EFI_IFR_END_OP) + Bytes(form.begin(), form.end() - 2)));
  EnterSetup();
  EXPECT_EQ(DynamicPageCount(), 1u);
  EXPECT_EQ(IndexOf(u"Inner"), 6);
  EXPECT_EQ(Control(u"Inside").page_id, 6);
  EXPECT_EQ(Control(u"To Inner").target_page_id, 6);
  EXPECT_EQ(Page(u"Inner").parent_page_id, 5);
  EXPECT_EQ(Control(u"To Other").target_page_id, 5);
}

TEST_F(Parser, LeavesThePagesOfAMissingFormSetUnboundAndHarmless) {
  demo_.Uninstall();
  EnterSetup();
  CONTROL_RECORD* control;
  EXPECT_EQ(GetPageControl(1, 0, &control), EFI_NOT_FOUND);
  EXPECT_TRUE(SaveAllSettings());
}

TEST_F(Parser, ResolvesReferencesToOtherFormSetsWithoutMakingACycle) {
  const auto ref = [](uint16_t id, auto... rest) {
    return Op(EFI_IFR_REF_OP, EFI_IFR_QUESTION_HEADER{.QuestionId = id}, rest...);
  };
  const uint16_t limit = demo_forms::demo_set::kLimitQuestion;
  const EFI_HII_REF value{limit, 10001, demo_forms::demo_set::kGuid};
  Update(second_, InsertAfter(demo_forms::second_set::kFormSet.package_list, EFI_IFR_FORM_OP,
                              ref(901, uint16_t{10001}, limit, demo_forms::demo_set::kGuid) +
                                  Scope(ref(902), Op(EFI_IFR_DEFAULT_OP, uint16_t{0},
                                                     EFI_IFR_TYPE_REF, value)) +
                                  ref(903, uint16_t{555})));
  EnterSetup();
  const uint16_t other = IndexOf(u"Other");
  for (const uint16_t id : {901, 902}) {
    EXPECT_EQ(FindQuestion(other, id)->target_page_id, 1);
    EXPECT_EQ(FindQuestion(other, id)->target_question_id, limit);
  }
  EXPECT_EQ(FindQuestion(other, 903)->target_page_id, other);
  EXPECT_EQ(Page(u"Main").parent_page_id, kRootPage);
}

TEST_F(Parser, TakesAPackageTooLargeForTheMemoryLeftForAMissingOne) {
  EnterSetup();
  const uint16_t card = IndexOf(u"Card Setup");
  const Bytes image = Op(EFI_IFR_IMAGE_OP, uint16_t{1});
  Bytes images;
  for (int i = 0; i < 16000; ++i) images.insert(images.end(), image.begin(), image.end());
  Update(card_, InsertAfter(kCardPackages, EFI_IFR_FORM_SET_OP, images));
  CONTROL_RECORD* control;

  const size_t limit = std::exchange(firmware_.memory().pool_block_limit, images.size());
  EXPECT_EQ(ParseAllFormSets(), EFI_SUCCESS);
  firmware_.memory().pool_block_limit = limit;
  EXPECT_TRUE(EFI_ERROR(GetPageControl(card, 0, &control)));

  ParseAllFormSets();
  EXPECT_EQ(GetPageControl(card, 0, &control), EFI_SUCCESS);
}

TEST_F(Parser, RejectsMalformedPackagesAndShortOpcodes) {
  EnterSetup();
  const uint32_t controls = Page(u"Card Setup").control_count;
  Update(card_, InsertAfter(kCardPackages, EFI_IFR_FORM_OP,
                            Op(EFI_IFR_NUMERIC_OP, EFI_IFR_QUESTION_HEADER{}, uint8_t{0x0F}) +
                                Op(EFI_IFR_TEXT_OP) + Op(EFI_IFR_VARSTORE_EFI_OP)));
  ParseAllFormSets();
  EXPECT_EQ(Page(u"Card Setup").control_count, controls);

  for (const Bytes& damage : {Bytes{EFI_IFR_TEXT_OP, 0}, Bytes{EFI_IFR_SUPPRESS_IF_OP, 0x82},
                              Op(EFI_IFR_END_OP), Scope(Op(EFI_IFR_FORM_MAP_OP, uint16_t{9}))}) {
    Update(card_, InsertAfter(kCardPackages, EFI_IFR_FORM_SET_OP, damage));
    EXPECT_EQ(ParseAllFormSets(), EFI_SUCCESS);
    EXPECT_EQ(DynamicPageCount(), 0u);
  }
}

TEST_F(Parser, SurvivesAnyOneDamagedByte) {
  EnterSetup();
  const size_t first = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + sizeof(EFI_HII_PACKAGE_HEADER);
  const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_HEADER*>(&kCardPackages[first - 4]);
  for (size_t at = first; at < first + header->Length - sizeof(*header); ++at) {
    Bytes damaged = CopyBytes(kCardPackages);
    damaged[at] ^= 1 << at % 8;
    Update(card_, damaged);
    ApplyPendingPackageNotifies();
    ForEachBoundControl([&](const CONTROL_RECORD& control) {
      if (control.hii_handle == card_.hii_handle()) EvaluateControlConditions(control);
    });
  }
}

TEST_F(Parser, WarnsOfTheThreeHundredthVariableAndKeepsIt) {
  EnterSetup();
  Bytes stores;
  for (uint16_t id = Variables().size(); id < 300; ++id) {
    stores = stores + Op(EFI_IFR_VARSTORE_OP, EFI_GUID{id}, id, uint16_t{1}, "V");
  }
  Update(card_, InsertAfter(kCardPackages, EFI_IFR_FORM_SET_OP, stores));
  ParseAllFormSets();
  EXPECT_EQ(Variables().size(), 300u);
  EXPECT_THAT(host_.messages,
              ElementsAre(" Unrecoverable Error: Reached NXB Maximum supported variables"));
}

TEST_F(Parser, AnUpdatedFormSetKeepsItsPlacesAndItsWorkingValues) {
  EnterSetup();
  const uint16_t top = IndexOf(u"Card Setup");
  const size_t variables = Variables().size();
  const size_t root_entries = Pages()[kRootPage].control_count;
  const std::vector offsets(Pages()[top].control_offsets().begin(),
                            Pages()[top].control_offsets().end());
  Change(u"Number", 77);
  Change(u"Loose", 1);
  gShownPageIndex = top + 1;

  Update(card_, kCardPackages);
  Update(card_, kCardPackages);
  EXPECT_TRUE(ApplyPendingPackageNotifies());
  EXPECT_THAT(host_.retired_pages, ElementsAre(top, top + 1, top + 2));
  EXPECT_EQ(host_.built_pages, host_.retired_pages);
  EXPECT_THAT(host_.shown_pages, ElementsAre(top + 1));
  EXPECT_THAT(offsets, testing::ElementsAreArray(Pages()[top].control_offsets()));
  EXPECT_EQ(Variables().size(), variables);
  EXPECT_EQ(+Pages()[kRootPage].control_count, root_entries);
  EXPECT_EQ(ValueOf(u"Number"), 77u);
  EXPECT_EQ(ValueOf(u"Loose"), 1u);
  EXPECT_EQ(DynamicPageCount(), 1u);
}

// The card's forms with the prompt of one question replaced.
Bytes WithPrompt(ConstByteSpan packages, uint16_t old_prompt, uint16_t new_prompt) {
  Bytes changed(packages.begin(), packages.end());
  for (size_t i = 0; i + 4 <= changed.size(); ++i) {
    if (changed[i] != EFI_IFR_CHECKBOX_OP || changed[i + 2] != (old_prompt & 0xFF) ||
        changed[i + 3] != old_prompt >> 8) {
      continue;
    }
    changed[i + 2] = new_prompt & 0xFF;
    changed[i + 3] = new_prompt >> 8;
    return changed;
  }
  ADD_FAILURE() << "no checkbox with that prompt";
  return changed;
}

// A driver that rebuilds a list of rows may hand a row's question id to another item.
TEST_F(Parser, AnUnstoredValueStaysWithTheItemItWasChosenFor) {
  EnterSetup();
  const uint16_t loose = Control(u"Loose").prompt_id;
  const uint16_t other = Control(u"Act").prompt_id;  // The checkbox comes first.
  Change(u"Loose", 1);
  Update(card_, WithPrompt(kCardPackages, loose, other));
  ASSERT_TRUE(ApplyPendingPackageNotifies());
  EXPECT_EQ(Control(u"Act").kind, CONTROL_KIND_CHECKBOX);
  EXPECT_EQ(ValueOf(u"Act"), 0u);

  Update(card_, kCardPackages);
  ASSERT_TRUE(ApplyPendingPackageNotifies());
  EXPECT_EQ(ValueOf(u"Loose"), 1u);
}

TEST_F(Parser, AFormThatGainsAControlMovesAndItsLinksFollow) {
  EnterSetup();
  const uint16_t old_index = IndexOf(u"Other");
  const uint16_t inner = IndexOf(u"Inner");
  Update(second_,
         InsertAfter(demo_forms::second_set::kFormSet.package_list, EFI_IFR_FORM_OP, TextOp()));
  ApplyPendingPackageNotifies();
  EXPECT_EQ(IndexOf(u"Other"), Pages().size() - 1);
  EXPECT_TRUE(Pages()[old_index].hii_handle == nullptr);
  EXPECT_EQ(IndexOf(u"Inner"), inner);
  EXPECT_EQ(Page(u"Inner").parent_page_id, IndexOf(u"Other"));
  EXPECT_EQ(Control(u"To Other").target_page_id, IndexOf(u"Other"));
  EXPECT_EQ(DynamicPageCount(), 1u);
}

TEST_F(Parser, FormSetsComeAndGoWhileSetupRuns) {
  card_.Uninstall();
  board::WriteStore(demo_forms::kSettingsStore, BytesOf(demo_forms::SettingsStore{.lanes = 11}));
  gPlatformPagesParentId = 2;
  EnterSetup();
  card_.Install();
  card_.Uninstall();
  ApplyPendingPackageNotifies();
  EXPECT_EQ(DynamicPageCount(), 0u);

  card_.Install();
  ApplyPendingPackageNotifies();
  EXPECT_EQ(DynamicPageCount(), 1u);
  EXPECT_EQ(ValueOf(u"Lanes"), 11u);

  gShownPageIndex = IndexOf(u"Deep");
  card_.Uninstall();
  ApplyPendingPackageNotifies();
  EXPECT_EQ(DynamicPageCount(), 0u);
  EXPECT_THAT(host_.shown_pages, ElementsAre(2));
  SignalEventGroup("77777777-2222-3333-4444-555555555555"_guid);
  EXPECT_TRUE(SaveAllSettings());
}

TEST_F(Parser, UpdatesWaitUntilTheCallbackHasReturned) {
  EnterSetup();
  card_.OnChanged(demo_forms::card_set::kDepthQuestion, [&](const board::QuestionEvent&) {
    Update(card_, kCardPackages);
    EXPECT_FALSE(ApplyPendingPackageNotifies());
  });
  Change(u"Depth", 6);
  EXPECT_TRUE(ApplyPendingPackageNotifies());
  EXPECT_FALSE(gPackageNotifyPending);
}

}  // namespace
