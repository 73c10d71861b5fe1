#include "setup_core/hooks/hooks.h"

#include <gtest/gtest.h>

#include "platform/build_settings.h"
#include "setup_core/controls/password_value.h"
#include "tests/setup_core/fake_host.h"

namespace {

std::string calls;

template <char kName>
void Note() {
  calls += kName;
}

TEST(Hooks, RunInOrderAndFallBackOnlyForAnAbsentId) {
  FakeHost host;
  host.hooks = {{HOOK_ENGINE_LOADED, Note<'a'>},
                {HOOK_ENGINE_LOADED, Note<'b'>},
                {HOOK_SETUP_STARTED, Note<'c'>},
                {HOOK_RESERVED_27}};
  host.default_hooks = {{HOOK_ENGINE_LOADED, Note<'x'>},
                        {HOOK_KEY_REJECTED, Note<'y'>},
                        {HOOK_RESERVED_27, Note<'z'>}};
  RaiseEngineLoadedHook();
  RaiseReserved27Hook();
  RaiseKeyRejectedHook();
  RaiseQuietBootEndedHook();
  EXPECT_EQ(calls, "aby");
}

TEST(Hooks, CombineTheirResults) {
  FakeHost host;
  host.hooks = {
      {HOOK_CHECK_POST_PASSWORD, [] { return true; }},
      {HOOK_CHECK_POST_PASSWORD, [] { return false; }},
      {HOOK_MAP_KEY_TO_ACTION,
       [](KEY_CODE_DATA key) {
         key.EfiKey = 1;
         return KeyAction::kUp;
       }},
      {HOOK_MAP_KEY_TO_ACTION,
       [](KEY_CODE_DATA key) { return key.EfiKey == 0 ? KeyAction::kDown : KeyAction::kNone; }},
  };
  EXPECT_TRUE(RaiseCheckPostPasswordHook());
  EXPECT_EQ(RaiseMapKeyToActionHook({}), KeyAction::kDown);
}

TEST(PasswordEncoding, UpperCasesAndScramblesByPosition) {
  FakeHost host;
  const std::u16string expected = {u'A' ^ kPasswordKey, u'B' ^ uint16_t(2 * kPasswordKey),
                                   uint16_t(3 * kPasswordKey)};
  EXPECT_EQ(DuplicateAndEncodePassword(u"ab", 6), expected);
  EXPECT_EQ(DuplicateAndEncodePassword(u"", 6), std::u16string(3, u'\0'));
}

}  // namespace
