#include "front_end/flash/flash_updater.h"

#include "front_end/dialogs/message_box.h"
#include "front_end/files/folder_browser.h"
#include "front_end/flash/image_flash_driver.h"
#include "front_end/internet_update/internet_update.h"
#include "front_end/internet_update/network_stack.h"
#include "front_end/internet_update/update_link.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/node_updates.h"
#include "front_end/page_model/show_page.h"
#include "front_end/setup_access/setup_access.h"
#include "front_end/startup/hand_off.h"
#include "platform/build_settings.h"
#include "platform/event.h"
#include "platform/format.h"
#include "platform/hardware.h"
#include "platform/protocol.h"
#include "platform/protocols/console_control.h"
#include "platform/protocols/setup_access.h"
#include "platform/uefi/console.h"
#include "platform/uefi/hob.h"
#include "platform/variable.h"
#include "platform/variables/boot_flow.h"
#include "post_boot/host.h"
#include "resources/pages/flash_page.h"
#include "resources/pages/update_method_page.h"
#include "resources/strings/common.h"
#include "resources/strings/flash_updater.h"
#include "setup_core/hii/hii_strings.h"
#include "toolkit/controls/level_bar.h"

namespace {

using namespace flash_page;
using Verdict = ImageFlashDriver::Verdict;

enum class UpdateMethod { kStorage, kInternet };

constexpr size_t kLongestImageSummary = 100;
constexpr size_t kPauseAfterFlash = 500 * kStallMillisecond;
constexpr uint64_t kResetDelay = 5 * kTimerSecond;

constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedPostCode = 0x55;

NodePtr gFlashPage;
std::optional<FolderBrowser> gFlashBrowser;
NodePtr gUpdateMethodPage;

// The method whose button has been pressed once.
std::optional<UpdateMethod> gUpdateMethodChoice;

// Items, because they tell when their page has gone.
struct {
  Ref<PageModelItem> root;
  Ref<PageModelItem> focus;
} gFlashReturnPage;

PageModelNode& Node(NodeId id) { return *FindNodeById(*gFlashPage, id); }

// Writing the flash.

void LockConsoleInput(bool extended_verification) {
  if (auto* console = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>()) {
    console->LockStdIn(console, kConsoleLockPassword);
  }
  gST->ConIn->Reset(gST->ConIn, extended_verification);
}

// The progress bar takes the place of the help panel.
void ShowFlashProcessing(bool processing) {
  const auto shown_if = [](bool shown) {
    return shown ? ControlState::kNormal : ControlState::kHidden;
  };
  SetNodeState(Node(kHelpPanel), shown_if(!processing));
  SetNodeState(Node(kProcessing), shown_if(processing));
  SetNodeState(Node(kProgressBar), shown_if(processing));
}

// No input is read: a click could start a second flash, or leave and reset in the middle of this.
void ShowFlashProgress(uint32_t done, uint32_t total) {
  Node(kProgressBar).control<CLevelBar>()->SetLevel(done, total);
  PaintScreen();
}

bool FlashFirmwareImage(const ImageFlashDriver& driver, std::u16string& message) {
  LockConsoleInput(false);
  ShowFlashProcessing(true);
  ShowFlashProgress(0, 0);
  if (!driver.Flash(ShowFlashProgress, message)) {
    ShowFlashProcessing(false);
    return false;
  }
  gBS->Stall(kPauseAfterFlash);
  return true;
}

[[noreturn]] void ResetForGood() {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) WritePort8(kPostCodePort, kResetFailedPostCode);
}

void EFIAPI ResetTimerNotify(EFI_EVENT, void*) {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

[[noreturn]] void AnnounceSuccessAndReset() {
  const auto timer =
      ScopedEvent::Create(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_NOTIFY, ResetTimerNotify);
  timer.SetTimer(TimerRelative, kResetDelay);
  LockConsoleInput(true);
  ShowMessageBoxIds(StringId::kFlashNoTitle, StringId::kUpdateSucceeded);
  ResetForGood();
}

// From an image to the flash.

struct ImageRelease {
  explicit ImageRelease(const FLASH_IMAGE_INFO& info)
      : model(Format(u"%a", +info.model)),
        version(Format(u"%a%a", +info.version_high, +info.version_low)),
        date(Format(u"%a", +info.date)) {}

  std::u16string model;
  std::u16string version;
  std::u16string date;
};

void ShowFlashImageInfo(const ImageRelease& release) {
  SetNodeText(Node(kImageModel), GetOwnText(StringId::kFlashModel) + release.model);
  SetNodeText(Node(kImageVersion), GetOwnText(StringId::kFlashVersion) + release.version);
  SetNodeText(Node(kImageDate), GetOwnText(StringId::kFlashDate) + release.date);
}

bool ConfirmImage(const ImageRelease& release, std::u16string_view first_lines) {
  const std::u16string summary = Format(u"BIOS information:\n  Model: %s\n  Ver. %s\n  Date: %s",
                                        release.model, release.version, release.date);
  return ShowMessageBoxText(StringId::kReallyUpdate,
                            std::u16string(first_lines) + summary.substr(0, kLongestImageSummary),
                            Buttons::kYesNo);
}

enum class ImageSource { kFile, kDownload };

constexpr const char16_t* kNotProperBios = u"Selected file is not a proper BIOS!";

void CheckAndFlashImage(ConstByteSpan image, ImageSource source, void (*on_accepted)() = nullptr) {
  ImageFlashDriver driver(image);
  switch (driver.StartImageFlashDriver()) {
    case Verdict::kNotUefi:
      ShowMessageBoxIds(StringId::kFlashTitle, StringId::kNotUefiBios);
      return;
    case Verdict::kNotProper:
      ShowMessageBoxText(StringId::kFlashTitle, kNotProperBios);
      return;
    case Verdict::kRefused:  // A well-formed image, but not one that this machine trusts.
      ShowMessageBoxText(StringId::kSecureBootViolationTitle, kNotProperBios);
      return;
    case Verdict::kAccepted:
      break;
  }
  if (on_accepted) on_accepted();
  const ImageRelease release(driver.info());
  ShowFlashImageInfo(release);
  if (!ConfirmImage(release,
                    source == ImageSource::kDownload ? u"Download successfully!\n" : u"")) {
    return;
  }
  if (source == ImageSource::kFile) {
    gFlashBrowser->ShowPath(Format(u"%s-TAVO-%s.CAP", release.model, release.version));
  }
  std::u16string message;
  if (FlashFirmwareImage(driver, message)) AnnounceSuccessAndReset();
  ShowMessageBoxStrings(u"BIOS update failed!", message);
}

// A drive that is encrypted against the TPM's measurements asks for its key after an update.
bool MayLockOutEncryptedDrive() {
  const auto stored = ReadNvramAs<SETUP_VARIABLE>(kSetupVariableName, kSetupVariableGuid);
  return LocateProtocol<SetupAccessProtocol>() && stored && stored->tpm_support == 1 &&
         GetCachedSetup().tpm_missing == 0;
}

void OnImageFileChosen(const std::u16string& path) {
  if (MayLockOutEncryptedDrive() &&
      !ShowMessageBoxIds(StringId::kImportantNotice, StringId::kBackUpRecoveryKey,
                         Buttons::kYesNo)) {
    return;
  }
  if (!ShowMessageBoxIds(StringId::kFlashTitle, StringId::kReadThisFile, Buttons::kYesNo)) return;
  PaintScreen();
  const ScopedFile file = OpenVolumeFile(gVolumeList, path);
  if (!file) return;
  const PoolBuffer image = ReadWholeFile(file);
  if (image.size() == 0) {
    ShowMessageBoxIds(StringId::kFlashTitle, StringId::kReadingFailed);
    return;
  }
  CheckAndFlashImage(image.bytes(), ImageSource::kFile);
}

void FlashCapsuleOnUpdateBoot() {
  const ConstByteSpan capsule = FindFlashUpdateCapsule();
  ImageFlashDriver driver(capsule);
  std::u16string message;
  if (driver.StartImageFlashDriver() == Verdict::kAccepted && FlashFirmwareImage(driver, message)) {
    AnnounceSuccessAndReset();
  }
  ShowMessageBoxText(StringId::kFlashNoTitle, u"Update failed!");
}

// The pages.

void ShowRunningFirmwareInfo() {
  if (const ImageFlashProtocol* resident = ResidentImageFlash()) {
    ShowRunningFirmware(*gFlashPage,
                        {StringId::kFlashModel, StringId::kFlashVersion, StringId::kFlashDate},
                        Format("%a", +resident->info->model));
  }
}

void BuildFlashUpdaterPage() {
  gFlashPage = BuildPage(kPage);
  gFlashBrowser.emplace(*gFlashPage, FolderBrowser::Options{.volumes = gVolumeList.all,
                                                            .patterns = {u".cap", u".CAP"},
                                                            .path_label = StringId::kFlashPath,
                                                            .on_file = OnImageFileChosen,
                                                            .on_escape = LeaveFlashUpdater});
  ShowInternetLinkState(gUpdateConnected);
  ShowRunningFirmwareInfo();
  ShowFlashProcessing(false);
}

void BuildUpdateMethodPage() { gUpdateMethodPage = BuildPage(update_method_page::kPage); }

void ShowUpdateMethodPage() {
  gUpdateMethodChoice.reset();
  BuildUpdateMethodPage();
  ShowPage(gUpdateMethodPage.get());
}

void OnMethodButton(UpdateMethod method) {
  if (std::exchange(gUpdateMethodChoice, method) != method) return;
  if (method == UpdateMethod::kInternet && !EnsureNetworkStackEnabled()) return;
  gUpdateMethodChoice.reset();
  ReturnToCurrentPage();
  if (method == UpdateMethod::kInternet) StartInternetUpdate();
}

}  // namespace

EFI_STATUS RunFlashUpdater() {
  gFlashReturnPage = {gCurrentPageNode->item(), gCurrentPageItem};
  RefreshVolumeList();
  BuildFlashUpdaterPage();
  ShowAsCurrentPage(gFlashPage.get(), gFlashBrowser->drive_list());

  if (GetHandOffBootMode() == BOOT_ON_FLASH_UPDATE) FlashCapsuleOnUpdateBoot();
  if (!BootsIntoUpdater()) ShowUpdateMethodPage();
  return WriteNvram(kEnterUpdaterName, kEnterUpdaterGuid, kStoredBootVariable, BytesOf(uint8_t{0}));
}

void OnFlashUpdaterAction() {
  // The text browser shows the same forms, but has no page to return to.
  if (gCurrentPageNode) RunFlashUpdater();
}

void LeaveFlashUpdater() {
  gCurrentPageItem = FocusedItem();
  if (!ShowMessageBoxIds(StringId::kFlashTitle, StringId::kLeaveUpdater, Buttons::kYesNo)) return;
  if (BootsIntoUpdater()) ResetForGood();
  const auto [root, focus] = std::exchange(gFlashReturnPage, {});
  gUpdateMethodChoice.reset();
  ShowAsCurrentPage(root->node(), focus && focus->node() ? focus.get() : nullptr);
}

void OnFlashExitButton() { LeaveFlashUpdater(); }

void OnFlashPageKey() { LeaveFlashUpdater(); }

void ShowInternetLinkState(bool online) {
  SetNodeString(Node(kInternet), online ? StringId::kInternetOnline : StringId::kInternetOffline);
}

void FlashDownloadedImage(ByteSpan image, void (*on_accepted)()) {
  CheckAndFlashImage(image, ImageSource::kDownload, on_accepted);
}

void OnMethodStorageButton() { OnMethodButton(UpdateMethod::kStorage); }
void OnMethodInternetButton() { OnMethodButton(UpdateMethod::kInternet); }

void OnMethodNextButton() {
  if (gUpdateMethodChoice) OnMethodButton(*gUpdateMethodChoice);
}
