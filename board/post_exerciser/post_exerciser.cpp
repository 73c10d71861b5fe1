#include "board/post_exerciser/post_exerciser.h"

#include <iterator>
#include <string>
#include <vector>

#include "board/log.h"
#include "board/setup/form_set_driver.h"
#include "forms/post_exerciser.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"
#include "platform/uefi/console.h"
#include "platform/variable.h"
#include "support/text.h"

namespace board {
namespace {

using namespace exerciser_forms::exerciser_set;

// Yes, No and Cancel in the setup driver's own package, where custom buttons are looked up.
constexpr uint16_t kButtonIds[] = {58, 59, 57};
constexpr uint32_t kGreenStyle = 3;
constexpr size_t kLongMenuItems = 25;
constexpr uint8_t kFieldLength = 4;
// How often the exerciser asks whether POST has come far enough for its dialogs.
constexpr uint64_t kStatePollPeriod = 100 * kTimerMillisecond;

class PostExerciser {
 public:
  explicit PostExerciser(POST_SERVICE_PROTOCOL& post) : post_(post) {}

  void Start() {
    strings_.Install();
    PrintLines();
    timer_ = ScopedEvent::CreateTimerEvent(TimerPeriodic, kStatePollPeriod, OnTimer, this);
  }

 private:
  static void EFIAPI OnTimer(EFI_EVENT, void* context) {
    auto& self = *static_cast<PostExerciser*>(context);
    // The menu service refuses to run any earlier.
    if (self.post_.GetPostStatus(0, 0, 0, 0) < static_cast<uint32_t>(PostState::kPostFlow)) return;
    self.timer_.CloseEventAndClear();
    self.ShowDialogs();
  }

  std::u16string Text(EFI_STRING_ID id) const {
    auto* hii = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    const auto language = ReadNvram(u"PlatformLang", kGlobalVariableGuid);
    char16_t text[128] = {};
    size_t size = sizeof(text);
    if (hii && language) {
      hii->GetString(hii, AsciiFromBytes(*language).c_str(), strings_.hii_handle(), id, text, &size,
                     nullptr);
    }
    return text;
  }

  void PrintLines() {
    post_.SwitchToPostTextScreen();
    post_.ShowPostMessage(
        u"English Deutsch Español Français Português Русский 日本語 한국어 简体中文");
    post_.ShowPostMessageEx(Text(kLanguageString).c_str(), kPostMessageContinueLine);
    post_.ShowPostMessageEx(u" ... ", kPostMessageContinueLine);
    post_.ShowPostMessage(u"\x1B[1;32;40mOK");
    Log("exerciser: lines printed");
  }

  void ShowDialogs() {
    ShowMenu();
    ShowLongMenu();
    ShowInputBox();
    ShowQuestion();
    ShowCustomButtons();
    ShowProgress();
    ShowTimedText();
    strings_.Uninstall();
    Log("exerciser: done");
  }

  void RunMenu(std::vector<POST_MENU_ITEM> items, uint16_t footer_id) {
    uint16_t selected = 0;
    const EFI_STATUS status = post_.ShowPostMenu(strings_.hii_handle(), kTitleString, footer_id,
                                                 items.data(), items.size(), &selected);
    Log("exerciser: menu %r, item %d", status, selected);
  }

  void ShowMenu() {
    Log("exerciser: showing a menu");
    RunMenu({{.string_id = kFirstString},
             {.string_id = kPostMenuSeparator},
             {.string_id = kSecondString, .kind = PostMenuItemKind::kDisabled},
             {.string_id = kThirdString}},
            kFooterString);
  }

  void ShowLongMenu() {
    Log("exerciser: showing a long menu");
    constexpr uint16_t kTexts[] = {kFirstString, kSecondString, kThirdString};
    std::vector<POST_MENU_ITEM> items;
    for (size_t index = 0; index < kLongMenuItems; ++index) {
      items.push_back({.string_id = kTexts[index % std::size(kTexts)]});
    }
    RunMenu(std::move(items), 0);
  }

  void ShowInputBox() {
    Log("exerciser: showing the input box");
    char16_t text[kFieldLength + 1] = {};
    POST_INPUT_FIELD field = {
        .label_id = kThirdString, .max_length = kFieldLength, .masked = true, .text = text};
    const EFI_STATUS status =
        post_.ShowPostListSelection(strings_.hii_handle(), kTitleString, &field, 1, nullptr);
    // The field guards nothing, so what was typed is no secret.
    Log("exerciser: input %r, text %s", status, text);
  }

  void ShowQuestion() {
    Log("exerciser: showing a question");
    uint8_t button = kPostBoxNoChoice;
    const EFI_STATUS status = post_.ShowPostMessageBox(
        Text(kTitleString).c_str(), (Text(kFooterString) + u'?').c_str(), kPostBoxYesNo, &button);
    Log("exerciser: question %r, button %d", status, button);
  }

  void ShowCustomButtons() {
    Log("exerciser: showing custom buttons");
    const std::u16string text = Text(kFirstString) + u" / " + Text(kThirdString);
    uint8_t button = kPostBoxNoChoice;
    const EFI_STATUS status = post_.ShowPostMessageBoxEx(
        Text(kTitleString).c_str(), text.c_str(), nullptr, kPostBoxClearScreen | kGreenStyle,
        kPostBoxCustomButtons, kButtonIds, std::size(kButtonIds), nullptr, 0, &button, nullptr);
    Log("exerciser: custom buttons %r, button %d", status, button);
  }

  // The bar waits half way for a key.
  void ShowProgress() {
    const std::u16string text = Text(kFirstString) + u" / " + Text(kThirdString);
    void* box = nullptr;
    POST_KEY key{};
    const auto update = [&](size_t percent) {
      return post_.ShowPostInfoBox(PostInfoBoxAction::kUpdate, nullptr, nullptr, nullptr, percent,
                                   &box, &key);
    };

    EFI_STATUS status = post_.ShowPostInfoBox(PostInfoBoxAction::kOpen, Text(kTitleString).c_str(),
                                              text.c_str(), u"Enter", 0, &box, &key);
    Log("exerciser: showing progress");
    while (!EFI_ERROR(status) && key.character != CHAR_CARRIAGE_RETURN) status = update(50);
    update(100);
    post_.ShowPostInfoBox(PostInfoBoxAction::kClose, nullptr, nullptr, nullptr, 0, &box, &key);
    Log("exerciser: progress %r", status);
  }

  void ShowTimedText() {
    EFI_EVENT removal = nullptr;  // The service closes it.
    Log("exerciser: timed text %r",
        post_.ShowPostTextBox(Text(kTitleString).c_str(), Text(kSecondString).c_str(), 1,
                              &removal));
  }

  POST_SERVICE_PROTOCOL& post_;
  FormSetDriver strings_{kFormSet};
  ScopedEvent timer_;
};

}  // namespace

void StartPostExerciser() {
  auto* post = LocateProtocol<POST_SERVICE_PROTOCOL>();
  if (!post) return;
  static PostExerciser* const exerciser = new PostExerciser(*post);
  exerciser->Start();
}

}  // namespace board
