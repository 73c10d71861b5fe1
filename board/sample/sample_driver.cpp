#include "board/sample/sample_driver.h"

#include "board/setup/default_variables.h"
#include "board/setup/form_set_driver.h"
#include "forms/sample.h"
#include "platform/event.h"
#include "platform/protocol.h"

namespace board {
namespace {

using namespace sample_forms;

constexpr uint16_t kQueueGranularity = 8;
// The array's name and its terminator, which is what the form's longest name leaves room for.
constexpr size_t kNameCapacity = sizeof(IdentityStore::ArrayName) / sizeof(char16_t);
// The first option of Settings.mode: the drives are presented as they are, in no array.
constexpr uint8_t kPassThroughMode = 0;

struct ActionRequest {
  EFI_QUESTION_ID question;
  EFI_BROWSER_ACTION_REQUEST request;
};

constexpr ActionRequest kActionRequests[] = {
    {sample_set::kApplyQuestion, EFI_BROWSER_ACTION_REQUEST_FORM_APPLY},
    {sample_set::kDiscardQuestion, EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD},
    {sample_set::kApplyAndExitQuestion, EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT},
    {sample_set::kDiscardAndExitQuestion, EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT},
    {sample_set::kRestartQuestion, EFI_BROWSER_ACTION_REQUEST_RESET},
};

FormSetDriver* gDriver = nullptr;

EFI_STATUS RoundQueueDepth(const QuestionEvent& event) {
  if (event.action >= EFI_BROWSER_ACTION_DEFAULT_STANDARD) return EFI_UNSUPPORTED;
  if (event.action == EFI_BROWSER_ACTION_CHANGING) {
    event.value.u16 = AlignUp(event.value.u16, kQueueGranularity);
  }
  return EFI_SUCCESS;
}

// The controller refuses a key while its stored mode leaves it without an array.
EFI_STATUS CheckLockKey(const QuestionEvent& event) {
  if (event.action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  return ReadStoreAs<SettingsStore>(kSettingsStore).mode == kPassThroughMode ? EFI_ACCESS_DENIED
                                                                             : EFI_SUCCESS;
}

// The drive on port 2 draws the most current while spinning up; the supply takes it only after
// another has started.
constexpr uint8_t kHeavyPort = 2;

EFI_STATUS CheckSpinUpOrder(const QuestionEvent& event) {
  if (event.action != EFI_BROWSER_ACTION_CHANGING) return EFI_UNSUPPORTED;
  const uint8_t first_port = *reinterpret_cast<const uint8_t*>(&event.value);
  return first_port == kHeavyPort ? EFI_ACCESS_DENIED : EFI_SUCCESS;
}

std::u16string ReadFormText(EFI_STRING_ID id) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  char16_t text[kNameCapacity] = {};
  size_t size = sizeof(text);
  if (!strings || EFI_ERROR(strings->GetString(strings, "en-US", gDriver->hii_handle(), id, text,
                                               &size, nullptr))) {
    return u"";
  }
  return text;
}

// Like some drivers of network boot, it checks a name only once the change has been made.
EFI_STATUS CheckArrayName(const QuestionEvent& event) {
  if (event.action == EFI_BROWSER_ACTION_CHANGING) return EFI_SUCCESS;
  if (event.action != EFI_BROWSER_ACTION_CHANGED) return EFI_UNSUPPORTED;
  return ReadFormText(event.value.string).find(u' ') == std::u16string::npos
             ? EFI_SUCCESS
             : EFI_INVALID_PARAMETER;
}

void EFIAPI CountSecond(EFI_EVENT, void*) {
  auto activity = ReadStoreAs<ActivityStore>(kActivityStore);
  ++activity.seconds;
  WriteStore(kActivityStore, BytesOf(activity));
  SignalEventGroup(kCounterEvent);
}

}  // namespace

EFI_STATUS InstallSampleDriver() {
  if (gDriver) return EFI_ALREADY_STARTED;
  CreateMissingStores(kForms);
  gDriver = new FormSetDriver(sample_set::kFormSet);
  gDriver->OnQuestion(sample_set::kQueueDepthQuestion, RoundQueueDepth);
  gDriver->OnQuestion(sample_set::kLockKeyQuestion, CheckLockKey);
  gDriver->OnQuestion(sample_set::kArrayNameQuestion, CheckArrayName);
  gDriver->OnQuestion(sample_set::kSpinUpOrderQuestion, CheckSpinUpOrder);
  for (const ActionRequest& action : kActionRequests) {
    gDriver->OnChanged(action.question,
                       [&action](const QuestionEvent& event) { event.request = action.request; });
  }
  const EFI_STATUS status = gDriver->Install();
  if (!EFI_ERROR(status))
    ScopedEvent::CreateTimerEvent(TimerPeriodic, kTimerSecond, CountSecond).Release();
  return status;
}

FormSetDriver* SampleDriver() { return gDriver; }

EFI_STATUS SendSampleForm() {
  auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!browser || !gDriver) return EFI_NOT_READY;
  EFI_HII_HANDLE handle = gDriver->hii_handle();
  return browser->SendForm(browser, &handle, 1, &sample_set::kGuid, 0, nullptr, nullptr);
}

}  // namespace board
