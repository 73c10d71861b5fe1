#include "board/boot/boot_manager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "board/console/notice.h"
#include "board/log.h"
#include "board/switches.h"
#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/protocols/post_events.h"
#include "platform/protocols/post_service.h"
#include "platform/uefi/media.h"

namespace board {
namespace {

void ShowMessage(const std::u16string& text) {
  ShowNotice(text);
  Log("board: %s", text);
}

size_t CountProtocols(EFI_HANDLE handle) {
  EFI_GUID** protocols = nullptr;
  size_t count = 0;
  if (EFI_ERROR(gBS->ProtocolsPerHandle(handle, &protocols, &count))) return 0;
  gBS->FreePool(protocols);
  return count;
}

// A loader needs its kernel's memory in one run, a Linux kernel 64 MiB, and places the kernel's
// file and its initial files in others where they fit. What the firmware and the driver still hold
// when an image starts is told by the two largest runs that are left, and by all that is free.
void EFIAPI LogFreeRuns(EFI_EVENT, void*) {
  struct Runs {
    uint64_t largest = 0, second = 0, total = 0;
  } runs;
  const auto visit = [](const EFI_MEMORY_DESCRIPTOR& run, void* context) {
    auto& runs = *static_cast<Runs*>(context);
    runs.total += run.NumberOfPages;
    if (run.NumberOfPages > runs.largest) {
      runs.second = std::exchange(runs.largest, run.NumberOfPages);
    } else {
      runs.second = std::max(runs.second, run.NumberOfPages);
    }
  };
  if (VisitFreeMemory(visit, &runs)) {
    constexpr uint64_t kKiBPerPage = EFI_PAGE_SIZE / 1024;
    Log("board: free memory %ld KiB, in runs of at most %ld and %ld KiB", runs.total * kKiBPerPage,
        runs.largest * kKiBPerPage, runs.second * kKiBPerPage);
  }
}

}  // namespace

void WatchFreeMemoryAtImageStart() {
  ScopedEvent::OnProtocol(kBeforeImageStartEvent, LogFreeRuns).Release();
}

void ConnectAllDevices() {
  // Each handle is connected on its own until no handle is new or has gained a protocol. A
  // recursive connection of every handle visits each child again for every one of its ancestors,
  // and under emulation that costs a noticeable part of the boot.
  std::map<EFI_HANDLE, size_t> protocols_when_connected;
  for (bool connected = true; connected;) {
    connected = false;
    for (EFI_HANDLE handle : LocateAllHandles()) {
      const size_t protocols = CountProtocols(handle);
      const auto [entry, is_new] = protocols_when_connected.try_emplace(handle, protocols);
      if (!is_new && entry->second == protocols) continue;
      entry->second = protocols;
      gBS->ConnectController(handle, nullptr, nullptr, false);
      connected = true;
    }
  }
}

void RunTestProgram(std::string_view switch_name) {
  const auto name = SwitchValue(switch_name);
  if (!name) return;
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    DevicePath path(DevicePathOf(volume));
    path.AppendFile(Format(u"\\%a.efi", *name));
    EFI_HANDLE image = nullptr;
    if (EFI_ERROR(gBS->LoadImage(false, BoardImage(), path.get(), nullptr, 0, &image))) continue;
    Log("board: %a returned %r", *name, gBS->StartImage(image, nullptr, nullptr));
    return;
  }
  Log("board: no volume has %a.efi", *name);
}

void RunPost() {
  if (auto* post = LocateProtocol<POST_SERVICE_PROTOCOL>()) {
    Log("board: starting POST");
    Log("board: POST returned %r", post->RunPostMainFlow());
  }
  ShowMessage(u"Nothing to boot. Connect a boot device and press a key to restart.");
  WaitForKey();
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

EFI_STATUS ReportStartFailure(std::u16string_view what, EFI_STATUS status) {
  ShowMessage(Format(u"%s: %r.", what, status));
  return status;
}

}  // namespace board
