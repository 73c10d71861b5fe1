// The update over the internet, as the user meets it: the choice of a link, the look at the update
// index, and the download, which ends in the flash updater.
#pragma once

// Opens the network connection page over the updater. A link that is still up is used again.
void StartInternetUpdate();

// The page's buttons. The three that choose a link act on their second press, or on Next.
void OnDhcpButton();
void OnPppoeButton();
void OnFixedIpButton();
void OnNetworkNextButton();
void OnNetworkBackButton();
void OnNetworkCancelButton();
void OnNetworkOkButton();
void OnNetworkMessageOk();
void DownloadAndFlashUpdate();
