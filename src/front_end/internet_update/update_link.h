// The connection to the update server, made through the update client's protocols.
#pragma once

#include <optional>
#include <string>

#include "support/bytes.h"
#include "update_client/protocols.h"

enum class ConnectionType { kDhcp = 1, kPppoe, kFixedIp };

// How far an attempt got. After the first and the last, the link stays as it is.
enum class NetworkFailure { kNoLink, kNoServer, kNoIndex, kNoDownload, kUpToDate };

// What the user has typed; each type of link reads its own part.
struct LinkSettings {
  PPPOE_CONFIG account;
  EFI_IPv4_ADDRESS station;
  EFI_IPv4_ADDRESS subnet_mask;
  EFI_IPv4_ADDRESS gateway;
  EFI_IPv4_ADDRESS dns_server;
};

// From a complete bring-up until the link is taken down.
extern bool gUpdateConnected;

// Brings the link up, looks the server up and connects to it. On a board with two network
// interfaces, the second is tried when the first gives no link. kNoLink also when the update
// client's protocols cannot be installed and opened.
std::optional<NetworkFailure> ConnectUpdateServer(ConnectionType type,
                                                  const LinkSettings& settings);

// Ends the connection to the server and the link, and what a failed bring-up left running. The
// name service's session stays open until the next lookup: no operation ends it.
void TakeUpdateLinkDown();

// Null when the index cannot be fetched or lists nothing. Valid until the next call, or the next
// connection.
const IdexData* FetchNewestRelease();

// The image stays valid until the next call, or the next connection.
std::optional<ByteSpan> DownloadUpdateImage(const std::string& path);

// Writes that image to the USB drives, under the name that it has in its archive.
void CopyUpdateImageToUsb();

// Of the download under way; zeros when there is none. May be called from a notification.
void ReadDownloadProgress(uint64_t& expected, uint64_t& received);
