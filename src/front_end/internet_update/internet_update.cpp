#include "front_end/internet_update/internet_update.h"

#include <algorithm>

#include "front_end/flash/flash_updater.h"
#include "front_end/internet_update/download_progress.h"
#include "front_end/internet_update/network_panels.h"
#include "front_end/internet_update/network_stack.h"
#include "front_end/internet_update/update_link.h"
#include "front_end/page_model/modal.h"
#include "front_end/page_model/show_page.h"
#include "platform/debug.h"
#include "platform/firmware_identity.h"
#include "platform/protocol.h"
#include "resources/strings/internet_update.h"
#include "support/text.h"

namespace {

using namespace network_page;

// The type button that has been pressed once.
std::optional<ConnectionType> gNetworkButtonChoice;
ConnectionType gConnectionType = ConnectionType::kDhcp;
std::string gUpdateDownloadPath;

void ShowNetworkFailure(NetworkFailure failure) {
  if (failure != NetworkFailure::kNoLink && failure != NetworkFailure::kUpToDate) {
    TakeUpdateLinkDown();
    ShowInternetLinkState(false);
  }
  gNetworkButtonChoice.reset();
  DebugPrint("Setup: network message %d\n", failure);
  switch (failure) {
    case NetworkFailure::kNoLink:
    case NetworkFailure::kNoServer:
      return ShowNetworkMessage(StringId::kConnectionFailed, StringId::kCheckNetworkConnection);
    case NetworkFailure::kNoIndex:
    case NetworkFailure::kNoDownload:
      return ShowNetworkMessage(StringId::kUpdateFileNotFound, StringId::kServerConnectionFailed);
    case NetworkFailure::kUpToDate:
      return ShowNetworkMessage(StringId::kUpToDateTitle, StringId::kUpToDate);
  }
}

void QueryUpdateIndex() {
  const IdexData* newest = FetchNewestRelease();
  if (!newest) return ShowNetworkFailure(NetworkFailure::kNoIndex);
  ShowInternetLinkState(true);
  if (newest->Version <= RunningRelease().number()) {
    return ShowNetworkFailure(NetworkFailure::kUpToDate);
  }

  const std::u16string name(ViewOf(newest->Name));
  gUpdateDownloadPath = WideToAsciiString(std::u16string(ViewOf(newest->ROMPath)) + u'/' + name);
  std::replace(gUpdateDownloadPath.begin(), gUpdateDownloadPath.end(), '\\', '/');
  gNetworkButtonChoice.reset();
  DebugPrint("Setup: network offers %a\n", gUpdateDownloadPath);
  ShowDownloadOffer(name);
}

void ConnectAndQuery() {
  const std::optional<NetworkFailure> failure =
      ConnectUpdateServer(gConnectionType, TypedLinkSettings());
  ForgetTypedPassword();
  if (failure) return ShowNetworkFailure(*failure);
  QueryUpdateIndex();
}

void OnTypeButton(ConnectionType type) {
  if (std::exchange(gNetworkButtonChoice, type) != type) return;
  gNetworkButtonChoice.reset();
  gConnectionType = type;
  switch (type) {
    case ConnectionType::kDhcp:
      return ConnectAndQuery();
    case ConnectionType::kPppoe:
      return ShowNetworkPanel(kPppoePanel, kAccount);
    case ConnectionType::kFixedIp:
      return ShowNetworkPanel(kFixedIpPanel, kFirstOctet);
  }
}

}  // namespace

void StartInternetUpdate() {
  if (!EnsureNetworkStackEnabled()) return;
  gNetworkButtonChoice.reset();
  BuildNetworkConnectionPage();
  ShowNetworkPanel(kTypePanel, kDhcp);
  if (gUpdateConnected) QueryUpdateIndex();
}

void OnDhcpButton() { OnTypeButton(ConnectionType::kDhcp); }
void OnPppoeButton() { OnTypeButton(ConnectionType::kPppoe); }
void OnFixedIpButton() { OnTypeButton(ConnectionType::kFixedIp); }

void OnNetworkNextButton() {
  if (gNetworkButtonChoice) OnTypeButton(*gNetworkButtonChoice);
}

void OnNetworkBackButton() { ShowNetworkPanel(kTypePanel, kDhcp); }

void OnNetworkCancelButton() {
  ForgetTypedPassword();
  ReturnToCurrentPage();
}

void OnNetworkOkButton() {
  CommitTypedLinkSettings();
  if (gConnectionType == ConnectionType::kFixedIp && LocateHandles(kIp4ConfigProtocolGuid).empty())
    return;
  ConnectAndQuery();
}

void OnNetworkMessageOk() { ReturnToCurrentPage(); }

void DownloadAndFlashUpdate() {
  ShowDownloadingNotice();
  PaintScreen();
  ShowDownloadProgress(true, u"TAVO Network", u"Downloading file from the internet...");
  const std::optional<ByteSpan> image = DownloadUpdateImage(gUpdateDownloadPath);
  ShowDownloadProgress(false);
  if (!image) return ShowNetworkFailure(NetworkFailure::kNoDownload);
  ReturnToCurrentPage();
  // Anyone on the way can answer for the server, so only a genuine image goes to the user's drives.
  FlashDownloadedImage(*image, /*on_accepted=*/CopyUpdateImageToUsb);
  ReturnToCurrentPage();
}
