// The POST service protocol as another driver uses it.

#include "platform/protocols/external_setup_ui.h"
#include "post_boot/flow/post_state.h"
#include "post_boot/screen/progress_bar.h"
#include "setup_core/hii/hii_strings.h"
#include "tests/post_boot/post_machine.h"

namespace {

class PostService : public testing::Test {
 protected:
  PostService() {
    machine.PowerOnAndWait();
    service = LocateProtocol<POST_SERVICE_PROTOCOL>();
  }

  static uint16_t String(std::u16string_view text) {
    return AddStringInAllLanguages(gEngineHiiHandle, text);
  }

  PostMachine machine;
  POST_SERVICE_PROTOCOL* service;
  EFI_STATUS status = EFI_NOT_READY;
};

TEST_F(PostService, MessagesAppearOnceTheLogoIsLeft) {
  service->ShowPostMessage(u"Memory test passed");
  EXPECT_FALSE(machine.console().Shows("Memory test passed"));
  EXPECT_EQ(service->SwitchToPostTextScreen(), EFI_SUCCESS);
  EXPECT_TRUE(machine.console().Shows("Memory test passed"));
  EXPECT_EQ(service->SwitchToPostTextScreen(), EFI_UNSUPPORTED);
  EXPECT_EQ(service->SetPostCursor(100, 0), EFI_UNSUPPORTED);
}

TEST_F(PostService, TheProgressBarAdvancesInWholeSteps) {
  EXPECT_EQ(service->InitPostProgressBar(0, 0, 500, 10, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(service->DrawPostProgressBar(), EFI_UNSUPPORTED);
  service->InitPostProgressBar(0, 0, 500, 10, 7);
  gProgressBar.shown = true;  // As when the bar was set up before the logo.
  service->DrawPostProgressBar();
  std::vector<uint32_t> pixels;
  for (const size_t x : {70, 71, 496, 497}) pixels.push_back(machine.display().Pixel(x, 5));
  EXPECT_THAT(pixels, ElementsAre(0xC0C0C0, 0, 0xC0C0C0, 0));
}

TEST_F(PostService, OnlyAListedKeyClosesABoxWithoutButtons) {
  const POST_KEY f1 = {SCAN_F1, CHAR_NULL, 0};
  POST_KEY pressed{};
  uint8_t result = 0;
  machine.Call([&] {
    service->ShowPostMessageBoxEx(u"Fan", u"Press F1", nullptr, 0, kPostBoxNoButtons, nullptr, 0,
                                  &f1, 1, &result, &pressed);
  });
  machine.Press(Key(u'x'));
  EXPECT_FALSE(machine.call_returned());
  machine.Press(Key::kF1);
  EXPECT_EQ(pressed.scan_code, SCAN_F1);
  EXPECT_EQ(result, kPostBoxNoChoice);

  const uint16_t buttons[5] = {};
  EXPECT_EQ(service->ShowPostMessageBoxEx(u"", u"", nullptr, 0, kPostBoxCustomButtons, buttons, 5,
                                          nullptr, 0, nullptr, nullptr),
            EFI_UNSUPPORTED);
}

EFI_STATUS EFIAPI EnableItem(uint64_t item) {
  reinterpret_cast<POST_MENU_ITEM*>(item)->kind = PostMenuItemKind::kNormal;
  return EFI_SUCCESS;
}

TEST_F(PostService, AMenuReportsTheCallersIndexAndShowsWhatCallbacksChange) {
  POST_MENU_ITEM items[] = {
      {.string_id = String(u"Quit"), .key = {SCAN_F4}, .kind = PostMenuItemKind::kExitKey},
      {.string_id = String(u"More"), .callback = EnableItem},
      {.string_id = String(u"Secret"), .kind = PostMenuItemKind::kHidden},
  };
  items[1].context = reinterpret_cast<uintptr_t>(&items[2]);
  uint16_t selected = 0;
  const auto show = [&] {
    status = service->ShowPostMenu(nullptr, kPostMenuNoTitle, 0, items, 3, &selected);
  };

  machine.Call(show);
  EXPECT_FALSE(machine.console().Shows("Secret"));
  machine.Press(Key::kEnter).Press(Key::kDown).Press(Key::kEnter);
  EXPECT_EQ(std::pair(status, selected), std::pair(EFI_SUCCESS, uint16_t{2}));

  machine.Call(show).Press(Key::kF4);
  EXPECT_EQ(status, EFI_ABORTED);
  EXPECT_EQ(service->ShowPostMenu(nullptr, kPostMenuNoTitle, 0, items, 1, &selected),
            EFI_UNSUPPORTED);
}

TEST_F(PostService, InputFieldsFilterMaskAndKeepTheirTextAfterEsc) {
  char16_t name[9] = u"Al";
  char16_t pin[5] = u"";
  POST_INPUT_FIELD fields[] = {
      {.label_id = String(u"Name"), .max_length = 8, .text = name},
      {String(u"PIN"), 4, PostInputFilter::kDigits, /*masked=*/true, {}, pin},
  };
  const auto show = [&] {
    status =
        service->ShowPostListSelection(gEngineHiiHandle, String(u"Sign in"), fields, 2, nullptr);
  };
  machine.Call(show).Type(u"ex").Press(Key::kEnter).Type(u"1a!2");
  EXPECT_TRUE(machine.console().Shows(" PIN [**  ]"));
  machine.Press(Key::kEnter);
  EXPECT_EQ(status, EFI_SUCCESS);

  machine.Call(show).Type(u"ander").Press(Key::kEscape);
  EXPECT_EQ(status, EFI_ABORTED);
  EXPECT_EQ(std::u16string(name) + u'/' + pin, u"Alex/12");
}

std::vector<ExternalUiData> gShared;
EFI_STATUS EFIAPI SetData(ExternalUiData code, bool, void*, void*) {
  gShared.push_back(code);
  return EFI_SUCCESS;
}
void EFIAPI Initialize(EFI_HANDLE, EFI_SYSTEM_TABLE*) {}
uint32_t EFIAPI GrantFullAccess(PasswordCheckKind, size_t*, uint64_t) { return 2; }
EFI_STATUS EFIAPI AnswerNo(const char16_t*, const char16_t*, uint8_t, uint8_t* result) {
  *result = kPostBoxSecondButton;
  return EFI_SUCCESS;
}

TEST_F(PostService, AnExternalUiTakesOverBoxesAndPasswords) {
  static EXTERNAL_SETUP_UI_PROTOCOL external = {.ShowPostMessageBox = AnswerNo,
                                                .Initialize = Initialize,
                                                .SetData = SetData,
                                                .CheckPassword = GrantFullAccess};
  machine.SetPasswords(u"USER", u"");
  machine.PowerOnAndWait([] { InstallProtocol(&external); });

  gShared.clear();
  uint8_t result = 0;
  service->ShowPostMessageBox(u"Title", u"Text", kPostBoxYesNo, &result);
  EXPECT_EQ(result, kPostBoxSecondButton);
  EXPECT_EQ(gShared.size(), 10u);
}

TEST_F(PostService, ATimedBoxIsNotEndedByTheTimerOfTheOneBefore) {
  service->SwitchToPostTextScreen();
  const ScopedPostState state(PostState::kInSetup);  // In which a box gives the screen back.
  EFI_EVENT timer = nullptr;
  service->ShowPostTextBox(u"Title", u"Brief notice", 1, &timer);
  service->ShowPostTextBox(u"Title", u"Lasting notice", 3, &timer);
  const auto is_gone = [&] { return !machine.console().Shows("Lasting notice"); };
  EXPECT_FALSE(machine.RunUntil(is_gone, 2s));
  EXPECT_TRUE(machine.RunUntil(is_gone, 2s));
}

}  // namespace
