#include "front_end/internet_update/download_progress.h"

#include <optional>

#include "front_end/internet_update/update_link.h"
#include "platform/event.h"
#include "platform/protocol.h"
#include "platform/protocols/post_service.h"

namespace {

constexpr uint64_t kUpdateInterval = 100 * kTimerMillisecond;

struct ProgressBox {
  EFI_STATUS Do(PostInfoBoxAction action) {
    POST_KEY pressed{};
    return post->ShowPostInfoBox(action, title, text, nullptr, percent, &handle, &pressed);
  }

  POST_SERVICE_PROTOCOL* post;
  const char16_t* title;
  const char16_t* text;
  size_t percent = 0;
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
  const size_t percent = expected == 0 ? 0 : received * 100 / expected;
  if (percent > gBox->percent) {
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
