#pragma once

#include <string>

#include "platform/device_path.h"

// The path in setup's own short notation, as in PCI(1|0)\ATA(Pri,Ma)\ and at most 511 characters.
std::u16string DescribeDevicePath(const DevicePathNode* path);
