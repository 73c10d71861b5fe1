#include "board/setup/setup_pages.h"

#include <gtest/gtest.h>

#include "board/setup/default_variables.h"
#include "forms/board.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/variable.h"
#include "platform/variables/defaults.h"
#include "simulator/firmware.h"
#include "support/text.h"

namespace board {
namespace {

using namespace forms;

std::string Language() { return AsciiFromBytes(*ReadNvram(u"PlatformLang", kGlobalVariableGuid)); }

void Send(EFI_BROWSER_ACTION action, EFI_QUESTION_ID question) {
  auto* access = HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(SetupPages().driver_handle());
  EFI_IFR_TYPE_VALUE value{};
  EFI_BROWSER_ACTION_REQUEST request;
  access->Callback(access, action, question, 0, &value, &request);
}

std::u16string TextOf(EFI_STRING_ID label, const char* language) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  char16_t text[32] = {};
  size_t size = sizeof(text);
  strings->GetString(strings, language, SetupPages().hii_handle(), label, text, &size, nullptr);
  return text;
}

TEST(SetupPages, TheFirstBootCreatesTheVariables) {
  sim::Firmware firmware;
  WriteNvram(u"PlatformLang", kGlobalVariableGuid, kStoredRuntimeVariable, BytesOf("en"));
  ASSERT_EQ(InstallSetupPages(), EFI_SUCCESS);

  EXPECT_EQ(ReadNvram(kSetupVariableName, kSetupVariableGuid)->size(), sizeof(SETUP_VARIABLE));
  uint32_t attributes = 0;
  const auto passwords =
      ReadNvramAs<PASSWORD_VARIABLE>(kPasswordVariableName, kPasswordVariableGuid, &attributes);
  EXPECT_EQ(passwords->quiet_boot, QuietBoot::kScaledLogo);
  EXPECT_EQ(attributes, kStoredBootVariable);
  EXPECT_TRUE(ReadNvram(u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid));
  EXPECT_FALSE(ReadNvram(u"BootOrder", kGlobalVariableGuid));
  EXPECT_EQ(Language(), "en-US");
}

TEST(SetupPages, TheDefaultLegacyOrderFollowsTheDevicesAndNotTheUser) {
  sim::Firmware firmware;
  ASSERT_EQ(InstallSetupPages(), EFI_SUCCESS);
  const auto default_after_opening_with = [](const Bytes& order) {
    WriteStore(kLegacyDevOrderStore, order);
    Send(EFI_BROWSER_ACTION_FORM_OPEN, main_set::kStartPageQuestion);
    return ReadNvram(kDefaultLegacyOrderName, kDefaultLegacyOrderGuid);
  };
  const Bytes first = {2, 0, 0, 0, 6, 0, 3, 0, 4, 0};
  const Bytes swapped_and_one_disabled = {2, 0, 0, 0, 6, 0, 4, 0, 3, 0xFF};
  const Bytes another_disk = {2, 0, 0, 0, 6, 0, 4, 0, 5, 0};

  EXPECT_EQ(default_after_opening_with(first), first);
  EXPECT_EQ(default_after_opening_with(swapped_and_one_disabled), first);
  EXPECT_EQ(default_after_opening_with(another_disk), another_disk);
}

TEST(SetupPages, LaterBootsKeepSettingsAndGrowTheVariablesOfAnOlderVersion) {
  sim::Firmware firmware;
  WriteNvram(u"PlatformLang", kGlobalVariableGuid, kStoredRuntimeVariable, BytesOf("ko-KR"));
  WriteStore(kPostTimeoutStore, BytesOf(uint16_t{9}));
  WriteStore(kPlatformStore, Bytes{0, 0, 1});
  ASSERT_EQ(InstallSetupPages(), EFI_SUCCESS);

  EXPECT_EQ(Language(), "ko-KR");
  EXPECT_EQ(int{ReadStoreAs<PostTimeoutStore>(kPostTimeoutStore).seconds}, 9);
  const auto platform = ReadNvramAs<PlatformStore>(kPlatformStore.name, kPlatformStore.guid);
  EXPECT_EQ(platform->virtualization, 1);
  EXPECT_EQ(platform->pci_latency, 32);
}

TEST(SetupPages, ALiveReadingFollowsEachRefreshInEveryLanguage) {
  sim::Firmware firmware;
  ASSERT_EQ(InstallSetupPages(), EFI_SUCCESS);
  int rpm = 900;
  ShowLiveReading(main_set::kCpuFanSpeedQuestion, main_set::kCpuFanSpeedString,
                  [&] { return Format(u"%d RPM", rpm); });

  Send(EFI_BROWSER_ACTION_FORM_OPEN, main_set::kCpuTemperatureQuestion);
  EXPECT_EQ(TextOf(main_set::kCpuFanSpeedString, "en-US"), u"900 RPM");
  rpm = 1200;
  Send(EFI_BROWSER_ACTION_CHANGED, main_set::kCpuFanSpeedQuestion);
  EXPECT_EQ(TextOf(main_set::kCpuFanSpeedString, "zh-CN"), u"1200 RPM");
  EXPECT_EQ(TextOf(main_set::kChassisFanSpeedString, "zh-CN"), u"N/A");
}

}  // namespace
}  // namespace board
