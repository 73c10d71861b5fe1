#pragma once

#include "platform/pool_buffer.h"
#include "update_client/download/update_index.h"
#include "update_client/transport/tcp_session.h"

// A connection to the update server, and what has been fetched over it.
struct HttpInstance : HTTPptr {
  static constexpr uint16_t kPort = 80;

  HttpInstance(EFI_HANDLE agent, EFI_IPv4_ADDRESS station, EFI_IPv4_ADDRESS subnet_mask)
      : session(agent, station, subnet_mask, kPort) {}

  // Every instance that the protocols hand out is one of these.
  static HttpInstance& Of(HTTPptr* instance) { return *static_cast<HttpInstance*>(instance); }

  // Also sets what the caller reads.
  void SetIndex(UpdateIndex parsed) {
    index = std::move(parsed);
    IdexCount = index.count();
    IdexDataptr = index.entries();
  }

  Tcp4pack session;
  UpdateIndex index;
  PoolBuffer archive;
  PoolBuffer image;
};
