#include "front_end/profiles/profile_page.h"

#include "front_end/dialogs/edit_box_dialog.h"
#include "front_end/dialogs/message_box.h"
#include "front_end/files/folder_browser.h"
#include "front_end/page_model/items.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/show_page.h"
#include "front_end/profiles/settings_text.h"
#include "platform/firmware_identity.h"
#include "platform/format.h"
#include "resources/pages/profile_page.h"
#include "resources/strings/profile_page.h"
#include "setup_core/hii/hii_strings.h"
#include "toolkit/input/event_loop.h"

namespace {

constexpr size_t kLongestName = 20;
constexpr size_t kLongestMessage = 100;

NodePtr gOcProfilePage;
std::optional<FolderBrowser> gOcProfileBrowser;
OC_PROFILE_CALLBACK OcProfileCallback = nullptr;

// Loading.

std::u16string DescribeLoadResult(OcProfileResult result) {
  const std::u16string failed = u"O.C. Profile failed to load the profile. \n";
  switch (result) {
    case OcProfileResult::kDone:
      return GetOwnText(StringId::kProfileLoaded);
    case OcProfileResult::kDamaged:
      return failed + u"(File has been damaged)";
    case OcProfileResult::kOtherPlatform:
      return failed + u"(File is not for this platform)";
    case OcProfileResult::kOtherCpuFamily:
      return failed + u"(File is not for this CPU family)";
  }
  return GetOwnText(StringId::kProfileLoadFailed);
}

void LoadProfile(const std::u16string& path) {
  if (!ShowMessageBoxIds(StringId::kProfileTitle, StringId::kLoadProfile, Buttons::kYesNo)) return;
  const ScopedFile file = OpenVolumeFile(gVolumeList, path);
  if (!file) return;
  const PoolBuffer profile = ReadWholeFile(file);
  uint64_t size = profile.size();
  void* data = profile.data();
  ShowMessageBoxText(StringId::kProfileTitle, size == 0 ? GetOwnText(StringId::kProfileReadFailed)
                                                        : DescribeLoadResult(OcProfileCallback(
                                                              OcProfileMode::kLoad, &size, &data)));
}

// Saving.

// The path in the current folder; nothing when the user gives no name.
std::optional<std::u16string> AskForPath(uint16_t question, std::u16string_view ending) {
  char16_t name[kLongestName + 1] = {};
  ShowEditBox(gEngineHiiHandle, StringId::kProfileTitle, question, name);
  if (name[0] == 0) return std::nullopt;
  return Format(u"%s%s%s", gOcProfileBrowser->path(), name, ending);
}

void ReportSave(SaveResult result, const std::u16string& path) {
  switch (result) {
    case SaveResult::kSaved:
      ShowMessageBoxText(StringId::kProfileSaved,
                         (u"BIOS settings saved: " + path).substr(0, kLongestMessage));
      break;
    case SaveResult::kNotWritten:
      ShowMessageBoxIds(StringId::kProfileTitle, StringId::kProfileSaveFailed);
      break;
    case SaveResult::kNotCreated:
      ShowMessageBoxStrings(u"OC Profile", u"USB flash drive with NTFS format is not supported.");
      return EndModalRun();
  }
  gOcProfileBrowser->Refresh();
}

void SaveProfile() {
  const std::optional<std::u16string> path = AskForPath(StringId::kSaveProfileAs, u".CMO");
  if (!path) return;
  // A file of that name is not touched before there is something to replace it with.
  uint64_t size = 0;
  void* data = nullptr;
  const bool made = OcProfileCallback(OcProfileMode::kSave, &size, &data) == OcProfileResult::kDone;
  // Whatever it hands back is ours, also when it reports a failure.
  const PoolPtr<uint8_t> profile(static_cast<uint8_t*>(data));
  ReportSave(made && profile && size != 0
                 ? SaveVolumeFile(gVolumeList, *path, {profile.get(), size})
                 : SaveResult::kNotWritten,
             *path);
}

void SaveSettingsText() {
  const std::optional<std::u16string> path = AskForPath(StringId::kSaveTextAs, u"_setting.txt");
  if (!path) return;
  const std::u16string text = BuildSettingsText();
  if (text.empty()) return;
  const SaveResult result = SaveVolumeFile(gVolumeList, *path, ElementBytes(text));
  if (result != SaveResult::kNotWritten) ReportSave(result, *path);
}

// The page.

// F2 saves a profile and Ctrl+F2 the settings as text. Esc reaches LeaveOcProfilePage through
// the root.
void OnOcProfileKey() {
  constexpr uint32_t kControlKeys = EFI_LEFT_CONTROL_PRESSED | EFI_RIGHT_CONTROL_PRESSED;
  const KEY_CODE_DATA key = GetEventLoop().CurrentKey();
  if (key.Key.ScanCode != SCAN_F2) return;
  gCurrentPageItem = FocusedItem();
  if (key.KeyState.KeyShiftState & kControlKeys) {
    SaveSettingsText();
  } else {
    SaveProfile();
  }
}

class ProfileRootItem final : public PageRootItem {
 public:
  ProfileRootItem() : PageRootItem(LeaveOcProfilePage) {}

  void OnKey(KeyAction, void*) override { OnOcProfileKey(); }
};

void BuildOcProfilePage() {
  std::vector<Volume> drives = gVolumeList.usb;
  for (Volume& drive : drives) drive.label = drive.name;

  gOcProfilePage = BuildPage(profile_page::kPage);
  gOcProfilePage->SetItem<ProfileRootItem>();
  gOcProfileBrowser.emplace(*gOcProfilePage,
                            FolderBrowser::Options{.volumes = std::move(drives),
                                                   .patterns = {u".cmo", u".CMO"},
                                                   .path_label = StringId::kProfilePath,
                                                   .on_file = LoadProfile,
                                                   .on_escape = LeaveOcProfilePage});
  ShowRunningFirmware(*gOcProfilePage,
                      {StringId::kProfileModel, StringId::kProfileVersion, StringId::kProfileDate},
                      kBoardName);
}

}  // namespace

EFI_STATUS LaunchOcProfile(OC_PROFILE_CALLBACK callback) {
  RefreshVolumeList();
  if (gVolumeList.usb.empty()) {
    FreeVolumeList();
    ShowMessageBoxStrings(u"Unable to launch O.C. Profile",
                          u"Please ensure that USB flash drive with corresponding \n"
                          u"files is plugged in, and try again.");
    return EFI_LOAD_ERROR;
  }
  OcProfileCallback = callback;
  BuildOcProfilePage();

  PageModelNode* const page = gCurrentPageNode;
  PageModelItem* const focus = gCurrentPageItem;
  ShowAsCurrentPage(gOcProfilePage.get(), gOcProfileBrowser->drive_list());
  RunModalPage();
  // A loaded profile has changed the working values behind the pages' backs.
  RefreshAllPageTexts();
  ShowAsCurrentPage(page, focus);
  return EFI_SUCCESS;
}

void OnOcProfileExitButton() { LeaveOcProfilePage(); }

void LeaveOcProfilePage() {
  gCurrentPageItem = FocusedItem();
  if (ShowMessageBoxIds(StringId::kLeaveProfiles, StringId::kProfileNoText, Buttons::kYesNo)) {
    EndModalRun();
  }
}
