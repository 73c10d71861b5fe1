// The driver-health page, and the repair of a device that fails to boot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/uefi/base.h"

struct CONTROL_RECORD;

// A driver or a controller, and the state that its driver reports, when it reports one.
struct HealthEntryText {
  std::u16string name;
  std::optional<std::u16string> state;
};

// The n-th driver that reports its health; nothing when there is no such driver.
std::optional<HealthEntryText> DescribeHealthDriver(size_t n);

// The line of that driver: its name and state.
std::optional<std::u16string> BuildDriverHealthList(size_t n);

// Selects that driver, lists its controllers and writes their count to "DrvHealthCtrlCnt".
void RefreshDriverHealthCount(size_t n);

// The n-th controller listed; nothing when its health cannot be asked.
std::optional<HealthEntryText> DescribeHealthController(size_t n);

// The line of that controller: its name and state.
std::optional<std::u16string> BuildControllerHealthList(size_t n);

// Does what that controller's state calls for. When it needs configuring, `control` is made to lead
// to its driver's form.
void ProcessDriverHealthEntry(CONTROL_RECORD& control, size_t n);

// Success when the device needed a repair and is healthy now.
EFI_STATUS RepairBootDeviceDriverHealth(const EFI_DEVICE_PATH_PROTOCOL* path);
