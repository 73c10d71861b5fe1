#pragma once

#include <bit>

#include "update_client/protocols.h"
#include "update_client/transport/address.h"
#include "update_client/transport/log.h"

// None for a record without a table.
inline std::span<const UPDATE_ROUTE> RoutesOf(const UPDATE_IP_CONFIG& config) {
  if (!config.RouteTable) return {};
  return {config.RouteTable, config.RouteTableSize};
}

// Gives a UDP or TCP instance the routes that have a gateway, up to the first failure.
template <typename Protocol>
EFI_STATUS AddRoutes(Protocol* protocol, std::span<const UPDATE_ROUTE> routes,
                     const char* failure) {
  DebugPrint("RouteTableSize=%x\n", routes.size());
  for (size_t i = 0; i < routes.size(); ++i) {
    const auto& [subnet, mask, gateway] = routes[i];
    if (gateway == kNoAddress) continue;
    const EFI_STATUS status = protocol->Routes(protocol, false, &subnet, &mask, &gateway);
    DebugPrint("SubnetAddress[%x]=%x\n", i, std::bit_cast<uint32_t>(subnet));
    DebugPrint("SubnetMask[%x]=%x\n", i, std::bit_cast<uint32_t>(mask));
    DebugPrint("GatewayAddress[%x]=%x\n", i, std::bit_cast<uint32_t>(gateway));
    if (LogFailure(status, failure)) return status;
  }
  return EFI_SUCCESS;
}
