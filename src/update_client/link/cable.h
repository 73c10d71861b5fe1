#pragma once

#include "update_client/protocols.h"

// Takes a DHCP lease on `controller`, or reads back the one it has. `lease` is written only on
// success, and nothing stays open either way.
EFI_STATUS Cable_Init(EFI_HANDLE agent, EFI_HANDLE controller, UPDATE_IP_CONFIG& lease);
