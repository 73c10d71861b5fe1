// The board's pages as the engine sees them.

#include <gtest/gtest.h>

#include <map>

#include "board/setup/default_variables.h"
#include "board/setup/setup_pages.h"
#include "forms/board.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/image.h"
#include "setup_core/controls/condition_compare.h"
#include "setup_core/controls/conditions.h"
#include "setup_core/data/setup_data.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/parser/form_sets.h"
#include "setup_core/variables/variable_cache.h"
#include "simulator/firmware.h"
#include "support/text.h"
#include "tests/harness/build_folder.h"
#include "tests/setup_core/fake_host.h"

namespace {

using namespace board::forms;

FakeHost gHost;

enum class Origin { kPrebuilt, kParsed };

void StartEngine(sim::Firmware& firmware, Origin origin) {
  constexpr EFI_GUID kFile = "5B1E7C90-3D62-4A8F-9C04-E7A2F61B8D35"_guid;
  Bytes blob = ReadHostFile(InBuildFolder("generated/forms/board.bin"));
  if (origin == Origin::kParsed) {
    const auto* header = reinterpret_cast<const SETUP_DATA_HEADER*>(blob.data());
    std::fill(&blob[header->package_lengths_offset], &blob[header->var_store_table_offset], 0);
  }
  const auto sub_type = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;
  blob.insert(blob.begin(), BytesOf(sub_type).begin(), BytesOf(sub_type).end());
  firmware.volume().AddSection(kFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID, blob);
  static DevicePath path = DevicePath().AppendFirmwareFile(kFile);
  HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(gImageHandle)->FilePath = path.get();

  ASSERT_EQ(board::InstallSetupPages(), EFI_SUCCESS);
  ASSERT_EQ(LoadSetupData(gImageHandle), EFI_SUCCESS);
  ParseSetupDataHeader();
  ASSERT_EQ(ParseAllFormSets(), EFI_SUCCESS);
  ASSERT_EQ(LoadVariableCache(), EFI_SUCCESS);
}

uint16_t FormOf(uint16_t page_id) { return Pages()[page_id].form_id; }

// All that the parser can know of a control; only the blob has access rules.
std::string Describe(const CONTROL_RECORD& control) {
  constexpr uint32_t kAccessBits = 3 << CONTROL_RECORD::kAccessRuleShift;
  const auto* opcode = reinterpret_cast<const uint8_t*>(control.opcode);
  const auto* condition = reinterpret_cast<const uint8_t*>(control.condition);
  // For `goto none` the parser takes the control's own page.
  const bool leads_on =
      control.target_page_id != kNoPage && control.target_page_id != control.page_id;
  std::string text = Format(
      "form %d ordinal %d kind %d question %d prompt %d help %d variable %s flags %x condition %d "
      "target %d entries %d default",
      FormOf(control.page_id), control.opcode_count, control.kind, control.question_id,
      control.prompt_id, control.help_id, Variables()[control.variable_index].name,
      control.flags & ~kAccessBits, condition ? condition - opcode : 0,
      leads_on ? FormOf(control.target_page_id) : 0, control.default_count);
  for (const uint8_t byte : control.standard_default()) text += Format(" %02x", byte);
  return text;
}

std::vector<std::string> DescribeAll(Origin origin) {
  sim::Firmware firmware;
  StartEngine(firmware, origin);
  std::vector<std::string> lines;
  ForEachBoundControl([&](const CONTROL_RECORD& control) { lines.push_back(Describe(control)); });
  return lines;
}

TEST(PrebuiltPages, AreWhatTheEngineWouldParse) {
  const auto prebuilt = DescribeAll(Origin::kPrebuilt);
  const auto parsed = DescribeAll(Origin::kParsed);
  ASSERT_GT(prebuilt.size(), 300u);
  ASSERT_EQ(prebuilt.size(), parsed.size());
  for (size_t i = 0; i < prebuilt.size(); ++i) EXPECT_EQ(prebuilt[i], parsed[i]);
}

TEST(PrebuiltPages, SpecialControlsAreShownAndNoOtherControlPassesForOne) {
  sim::Firmware firmware;
  StartEngine(firmware, Origin::kPrebuilt);
  std::map<uint16_t, int> by_form;
  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    const SPECIAL_CONTROL_RECORD* record = nullptr;
    if (GetConditionCompareValue(control, &record) == kNoSpecialKey) return;
    ++by_form[FormOf(control.page_id)];
    EXPECT_EQ(EvaluateControlConditions(control), CONTROL_CONDITION_STATE::kShown)
        << Describe(control);
  });

  using namespace main_set;
  const std::map<uint16_t, int> expected = {
      {kMainForm, 1},         {kSecurityForm, 1},         {kAdvancedForm, 1},
      {kDriverHealthForm, 1}, {kControllerHealthForm, 1}, {kBootForm, 3},
      {kLegacyOrderForm, 1},  {kManageOptionsForm, 3},    {kToolForm, 1},
      {kExitForm, 10}};
  EXPECT_EQ(by_form, expected);
}

TEST(PrebuiltPages, ARestrictedUserCanChangeOnlyTheLanguageTheSensorsAndTheUserPassword) {
  sim::Firmware firmware;
  board::WriteStore(kSystemAccessStore, BytesOf(SystemAccessStore{.restricted = 1}));
  StartEngine(firmware, Origin::kPrebuilt);
  gHost.restricted = true;
  std::map<std::string, int> by_variable;
  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    if (GetIfrStorageWidth(control.opcode) == 0) return;
    if (EvaluateControlConditions(control) != CONTROL_CONDITION_STATE::kShown) return;
    ++by_variable[WideToAsciiString(Variables()[control.variable_index].name)];
  });
  gHost.restricted = false;

  const std::map<std::string, int> expected = {
      {"PlatformLang", 1}, {"MonitorSetup", 8}, {"ORLNXBSetup", 1}};
  EXPECT_EQ(by_variable, expected);
}

}  // namespace
