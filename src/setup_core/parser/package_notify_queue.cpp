#include "setup_core/parser/package_notify_queue.h"

#include <algorithm>
#include <utility>

#include "setup_core/hii/hii_protocols.h"
#include "setup_core/parser/package_updates.h"
#include "setup_core/parser/parsed_form_sets.h"

bool gPackageNotifyPending;

namespace {

using Node = PACKAGE_NOTIFY_NODE;

std::vector<Node> gPackageNotifyQueue;
std::vector<EFI_HANDLE> gRegistrations;

EFI_STATUS EFIAPI OnHiiPackageNotify(uint8_t, const EFI_GUID*, const EFI_HII_PACKAGE_HEADER*,
                                     EFI_HII_HANDLE handle, EFI_HII_DATABASE_NOTIFY_TYPE type) {
  gPackageNotifyQueue.push_back({handle, type});
  gPackageNotifyPending = true;
  return EFI_SUCCESS;
}

bool StillMatters(const Node& node, std::span<const Node> newer) {
  const auto is_followed_by = [&](auto matches) {
    return std::any_of(newer.begin(), newer.end(), [&](const Node& later) {
      return later.hii_handle == node.hii_handle && matches(later);
    });
  };
  // Of a form set that the engine has not seen, only the arrival counts, and that once. Its
  // package is fetched when the node is handled, so later updates are in it.
  if (!FindParsedFormSet(node.hii_handle)) {
    return node.type == EFI_HII_DATABASE_NOTIFY_NEW_PACK &&
           !is_followed_by([&](const Node& later) { return later.type == node.type; });
  }
  // An arrival overtakes earlier arrivals; a removal overtakes everything.
  return !is_followed_by(
      [&](const Node& later) { return later.is_removal() || !node.is_removal(); });
}

}  // namespace

EFI_STATUS RegisterPackageNotifies() {
  if (const EFI_STATUS status = LocateHiiProtocols(); EFI_ERROR(status)) return status;
  for (const EFI_HII_DATABASE_NOTIFY_TYPE type :
       {EFI_HII_DATABASE_NOTIFY_NEW_PACK, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK,
        EFI_HII_DATABASE_NOTIFY_ADD_PACK}) {
    EFI_HANDLE registration;
    const EFI_STATUS status = gHiiDatabase->RegisterPackageNotify(
        gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, OnHiiPackageNotify, type, &registration);
    if (EFI_ERROR(status)) {
      UnregisterPackageNotifies();
      return status;
    }
    gRegistrations.push_back(registration);
  }
  return EFI_SUCCESS;
}

void UnregisterPackageNotifies() {
  for (const EFI_HANDLE registration : std::exchange(gRegistrations, {})) {
    gHiiDatabase->UnregisterPackageNotify(gHiiDatabase, registration);
  }
}

std::vector<Node> ProcessPendingPackageNotifies() {
  gPackageNotifyPending = false;
  const std::vector<Node> queue = std::exchange(gPackageNotifyQueue, {});
  std::vector<Node> kept;
  for (size_t i = 0; i < queue.size(); ++i) {
    if (StillMatters(queue[i], std::span(queue).subspan(i + 1))) kept.push_back(queue[i]);
  }
  return kept;
}
