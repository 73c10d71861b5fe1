#include "front_end/internet_update/download_progress.h"

#include <optional>
#include <string>

#include "front_end/dialogs/progress_dialog.h"
#include "front_end/internet_update/update_link.h"
#include "platform/debug.h"
#include "platform/event.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"
#include "resources/strings/internet_update.h"
#include "setup_core/hii/hii_strings.h"
#include "update_client/protocols.h"

namespace {

constexpr uint64_t kUpdateInterval = 100 * kTimerMillisecond;
constexpr uint64_t kMegabyte = 1 << 20;
constexpr uint64_t kTenthsPerUnit = 10;

struct ProgressBox {
  EFI_STATUS Do(PostInfoBoxAction action) {
    POST_KEY pressed{};
    return post->ShowPostInfoBox(action, title, text, nullptr, percent, &handle, &pressed);
  }

  // Where the server sends no length, what has come in takes the place of the percentage.
  void ShowReceived(uint64_t received) {
    // Only the setup's own box has room for a line of ours.
    if (post->ShowPostInfoBox != ShowProgressInfoBox) return;
    const uint64_t tenths = received * kTenthsPerUnit / kMegabyte;
    if (tenths == shown_tenths) return;
    shown_tenths = tenths;
    const std::u16string line =
        Format(received_format, tenths / kTenthsPerUnit, tenths % kTenthsPerUnit);
    DebugPrint("Setup: download progress \"%s\"\n", line);
    ShowProgressLine(title, text, line, &handle);
  }

  POST_SERVICE_PROTOCOL* post;
  const char16_t* title;
  const char16_t* text;
  // Read once: the timer runs at the network stack's priority.
  std::u16string received_format = GetOwnText(StringId::kDownloadReceived);
  size_t percent = 0;
  std::optional<uint64_t> shown_tenths;
  void* handle = nullptr;
  ScopedEvent timer;
};

std::optional<ProgressBox> gBox;

// This runs at the network stack's priority, so painting holds the download up: only a change is
// painted, and the next interval starts afterwards.
void EFIAPI OnDownloadProgressTimer(EFI_EVENT, void*) {
  uint64_t expected = 0;
  uint64_t received = 0;
  ReadDownloadProgress(expected, received);
  if (expected == TavoDownloadProtocol::kUnknownSize) {
    gBox->ShowReceived(received);
  } else if (const size_t percent = expected == 0 ? 0 : received * 100 / expected;
             percent > gBox->percent) {
    gBox->percent = percent;
    gBox->Do(PostInfoBoxAction::kUpdate);
  }
  gBox->timer.SetTimer(TimerRelative, kUpdateInterval);
}

}  // namespace

EFI_STATUS ShowDownloadProgress(bool show, const char16_t* title, const char16_t* text) {
  if (show == gBox.has_value()) return EFI_INVALID_PARAMETER;
  if (!show) {
    gBox->timer.CloseEventAndClear();
    return std::exchange(gBox, std::nullopt)->Do(PostInfoBoxAction::kClose);
  }
  auto* post = LocateProtocol<POST_SERVICE_PROTOCOL>();
  if (!post) return EFI_NOT_FOUND;
  gBox = ProgressBox{post, title, text};
  const EFI_STATUS status = gBox->Do(PostInfoBoxAction::kOpen);
  gBox->timer =
      ScopedEvent::CreateTimerEvent(TimerRelative, kUpdateInterval, OnDownloadProgressTimer);
  return status;
}
