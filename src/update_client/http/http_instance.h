#pragma once

#include "platform/pool_buffer.h"
#include "update_client/transport/tcp_session.h"

// A connection to the update server, and what has been fetched over it.
struct HTTPptr {
  static constexpr uint16_t kPort = 80;

  HTTPptr(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask)
      : session(agent, station, subnet_mask, kPort) {}

  Tcp4pack session;
  std::vector<IdexData> IdexDataptr;
  PoolBuffer archive;
  PoolBuffer image;
  std::u16string outFileName;
};
