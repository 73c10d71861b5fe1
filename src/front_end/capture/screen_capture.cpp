/*
 * Saves a picture of the screen to a USB drive that the user picks. CaptureScreen() guards against
 * a second run and notes the interrupted page; RunCapture() then lists the volumes, encodes the
 * pixels, asks for the drive and hands the file to SaveCapture(), which reports the outcome in a
 * message box.
 */
#include "front_end/capture/screen_capture.h"

#include "front_end/capture/screen_bmp.h"
#include "front_end/dialogs/interrupted_page.h"
#include "front_end/dialogs/list_dialog.h"
#include "front_end/dialogs/list_popup.h"
#include "front_end/files/volumes.h"
#include "platform/format.h"
#include "resources/pages/list_dialog.h"
#include "resources/strings/dialogs.h"
#include "toolkit/rendering/window_manager.h"

namespace {

constexpr char16_t kCannotCreate[] = u"USB flash drive with NTFS format is not supported.";
constexpr char16_t kCannotWrite[] = u"USB flash drive is out of resources.";

// F12 also works inside the capture's own dialogs.
bool capture_busy = false;

NodePtr BuildCapturePickerPage() {
  return BuildListDialog(
      {.name = "capture drive", .title = StringId::kCaptureSelectDrive, .list = {}});
}

const Volume* PickDrive(const std::vector<Volume>& drives, const InterruptedPage& interrupted) {
  std::vector<std::u16string> labels;
  labels.reserve(drives.size());
  // The labels keep the order of the drives, so the index chosen in the list is also the index of
  // the drive.
  for (const Volume& drive : drives) labels.push_back(drive.label);
  const NodePtr picker = BuildCapturePickerPage();
  const std::optional<size_t> chosen =
      RunModalList(*picker, *FindNodeById(*picker, list_dialog::kList), labels);
  interrupted.Resume();
  // Null when nothing was chosen. Otherwise it points into `drives`, which must outlive its use.
  return chosen ? &drives[*chosen] : nullptr;
}

std::u16string CapturePath(const Volume& drive) {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  // A capture on 9 March 2024 at 14:05:07 is named 240309140507.BMP, after the drive's name. Two
  // captures within one second would get the same path.
  return Format(u"%s%02d%02d%02d%02d%02d%02d.BMP", drive.name, now.Year % 100, now.Month, now.Day,
                now.Hour, now.Minute, now.Second);
}

void SaveCapture(const VolumeList& volumes, const Volume& drive, const PoolBuffer& file) {
  const std::u16string path = CapturePath(drive);
  // An empty buffer means that the picture could not be encoded; it is reported with the text for
  // a failed write, and no file is attempted.
  const SaveResult result =
      file.size() == 0 ? SaveResult::kNotWritten : SaveVolumeFile(volumes, path, file.bytes());
  if (result == SaveResult::kSaved) {
    ShowMessageBoxText(StringId::kCaptureSucceeded, u"Image saved in " + path);
  } else {
    ShowMessageBoxText(StringId::kCaptureFailed,
                       result == SaveResult::kNotCreated ? kCannotCreate : kCannotWrite);
  }
}

void RunCapture(const InterruptedPage& interrupted) {
  // The page underneath may be using gVolumeList.
  const VolumeList volumes = EnumerateVolumes();
  if (volumes.usb.empty()) {
    ShowMessageBoxIds(StringId::kCaptureFailed, StringId::kCaptureNeedsDrive);
    return;
  }
  const CWindowManager& screen = GetWindowManager();
  // Encoded before PickDrive() opens its dialog, which would otherwise be in the picture.
  const PoolBuffer file = EncodeScreenBmp(screen.GetScreenPixels(), screen.GetScreenRect().Width());
  if (const Volume* drive = PickDrive(volumes.usb, interrupted)) SaveCapture(volumes, *drive, file);
}

}  // namespace

void CaptureScreen() {
  // The exchange sets the flag and tests its old value in one step, so that F12 pressed in the
  // picker or a message box returns here at once.
  if (std::exchange(capture_busy, true)) return;
  const InterruptedPage interrupted = InterruptedPage::InFront();
  RunCapture(interrupted);
  interrupted.Resume();
  capture_busy = false;
}
