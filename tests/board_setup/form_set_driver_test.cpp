#include "board/setup/form_set_driver.h"

#include <gtest/gtest.h>

#include "board/setup/default_variables.h"
#include "board/setup/store_routing.h"
#include "forms/sample.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "simulator/firmware.h"
#include "support/text.h"

namespace board {
namespace {

using namespace sample_forms;

class FormSetDriverTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(driver.Install(), EFI_SUCCESS); }

  EFI_HII_CONFIG_ACCESS_PROTOCOL* access() {
    return HandleProtocol<EFI_HII_CONFIG_ACCESS_PROTOCOL>(driver.driver_handle());
  }

  std::u16string Header(const CompiledStore& store) {
    return ConfigHeader(store, DevicePath(DevicePathOf(driver.driver_handle())).bytes());
  }

  // What follows the header in the answer, in lower case.
  std::string Extract(const CompiledStore& store, const std::u16string& elements) {
    const char16_t* progress = nullptr;
    char16_t* results = nullptr;
    const std::u16string request = Header(store) + elements;
    if (EFI_ERROR(access()->ExtractConfig(access(), request.c_str(), &progress, &results))) {
      return "error";
    }
    std::string answer =
        WideToAsciiString(PoolPtr<char16_t>(results).get()).substr(Header(store).size());
    for (char& c : answer) c = ToAsciiLower(c);
    return answer;
  }

  EFI_STATUS Route(const CompiledStore& store, const std::u16string& elements) {
    const char16_t* progress = nullptr;
    return access()->RouteConfig(access(), (Header(store) + elements).c_str(), &progress);
  }

  sim::Firmware firmware;
  FormSetDriver driver{sample_set::kFormSet};
};

TEST_F(FormSetDriverTest, KeepsABufferStoreInNvram) {
  EXPECT_EQ(Extract(kSettingsStore, u"&OFFSET=3&WIDTH=2"), "&offset=3&width=2&value=0020");
  EXPECT_EQ(Route(kSettingsStore, u"&OFFSET=3&WIDTH=2&VALUE=0100"), EFI_SUCCESS);

  const auto settings = ReadStoreAs<SettingsStore>(kSettingsStore);
  EXPECT_EQ(int{settings.queue_depth}, 0x100);
  EXPECT_EQ(settings.write_cache, 1) << "the other bytes keep their defaults";
  EXPECT_EQ(Extract(kActivityStore, u""), "&offset=0&width=4&value=00000000");
}

TEST_F(FormSetDriverTest, KeepsANameValueStoreInNvram) {
  EXPECT_EQ(Route(kIdentityStore, u"&ArrayNumber=1F4&ArrayName=00410416&"), EFI_SUCCESS);

  const auto identity = ReadStoreAs<IdentityStore>(kIdentityStore);
  EXPECT_EQ(int{identity.ArrayNumber}, 500);
  EXPECT_EQ(Utf16FromBytes(BytesOf(identity).subspan(2)), u"AЖ");
  EXPECT_EQ(Extract(kIdentityStore, u"&ArrayNumber"), "&arraynumber=01f4");
  EXPECT_TRUE(Extract(kIdentityStore, u"&ArrayName").starts_with("&arrayname=004104160000"));
}

TEST_F(FormSetDriverTest, StoresNothingOfABadConfiguration) {
  const std::pair<const CompiledStore&, const char16_t*> cases[] = {
      {kSettingsStore, u"&OFFSET=0&WIDTH=1&VALUE=02&OFFSET=13&WIDTH=2&VALUE=0101"},
      {kIdentityStore, u"&ArrayNumber=7&Unknown=1"},
      {kIdentityStore, u"&ArrayNumber=12345"},
      {kIdentityStore, u"&ArrayNumber=1G"},
      {kIdentityStore, u"&ArrayNumber"},
  };
  for (const auto& [store, elements] : cases) {
    EXPECT_TRUE(EFI_ERROR(Route(store, elements))) << WideToAsciiString(elements);
    EXPECT_EQ(ReadStore(store), CopyBytes(store.defaults)) << WideToAsciiString(elements);
  }
}

TEST_F(FormSetDriverTest, CallsHandlersOnceForOpeningAndOnlyForTheirQuestion) {
  std::string calls;
  driver.OnOpen([&] { calls += "open "; });
  driver.OnChanged(sample_set::kApplyQuestion, [&](const QuestionEvent&) { calls += "apply "; });

  const auto send_to_all = [&](EFI_BROWSER_ACTION action, EFI_STATUS expected) {
    for (const auto question : {sample_set::kQueueDepthQuestion, sample_set::kApplyQuestion}) {
      EFI_IFR_TYPE_VALUE value{};
      EFI_BROWSER_ACTION_REQUEST request;
      EXPECT_EQ(access()->Callback(access(), action, question, 0, &value, &request), expected);
    }
  };
  send_to_all(EFI_BROWSER_ACTION_FORM_OPEN, EFI_SUCCESS);
  send_to_all(EFI_BROWSER_ACTION_CHANGING, EFI_SUCCESS);
  send_to_all(EFI_BROWSER_ACTION_CHANGED, EFI_SUCCESS);
  send_to_all(EFI_BROWSER_ACTION_DEFAULT_STANDARD, EFI_UNSUPPORTED);
  send_to_all(EFI_BROWSER_ACTION_FORM_OPEN, EFI_SUCCESS);
  EXPECT_EQ(calls, "open apply open ");
}

}  // namespace
}  // namespace board
