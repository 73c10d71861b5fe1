#include "front_end/system_info/sensors.h"

#include "platform/protocol.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/protocols/system_information.h"
#include "platform/protocols/voltage.h"

namespace {

using Information = SYSTEM_INFORMATION_PROTOCOL;
using Monitor = HARDWARE_MONITOR_PROTOCOL;

int64_t Read(uint32_t Information::*field) {
  const auto* information = LocateProtocol<Information>();
  return information ? information->*field : 0;
}

int64_t Read(Monitor::Reader Monitor::*reader, SensorId sensor) {
  const auto* monitor = LocateProtocol<Monitor>();
  return monitor ? (monitor->*reader)(sensor) : 0;
}

}  // namespace

int64_t ReadRegulator(const EFI_GUID& regulator) {
  uint64_t millivolts = 0;
  if (auto* protocol = LocateProtocol<VOLTAGE_PROTOCOL>(regulator))
    protocol->GetMillivolts(&millivolts);
  return static_cast<int64_t>(millivolts);
}

int64_t ReadBoardSensor(SensorChannel channel) {
  using enum SensorChannel;
  switch (channel) {
    case kCpuMhz:
      return Read(&Information::CpuMhz);
    case kBaseClock:
      return Read(&Information::BaseClockTenthsOfMhz);
    case kCpuRatio:
      return Read(&Information::CpuRatioThousandths);
    case kMemoryMhz:
      return Read(&Information::MemoryMhz);
    case kMemoryMegabytes:
      return Read(&Information::MemoryMegabytes);
    case kMemoryMillivolts:
      return ReadRegulator(kMemoryVoltageGuid);
    case kCpuDegrees:
      return Read(&Monitor::TenthsOfDegree, SensorId::kCpuTemperature) / 10;
    case kBoardDegrees:
      return Read(&Monitor::TenthsOfDegree, SensorId::kBoardTemperature) / 10;
    case kCoreMillivolts:
      return Read(&Monitor::Millivolts, SensorId::kCoreVoltage);
    case kRail12VMillivolts:
      return Read(&Monitor::Millivolts, SensorId::kRail12V);
    case kRail5VMillivolts:
      return Read(&Monitor::Millivolts, SensorId::kRail5V);
    case kRail3V3Millivolts:
      return Read(&Monitor::Millivolts, SensorId::kRail3V3);
    case kCpuFanRpm:
      return Read(&Monitor::Rpm, SensorId::kCpuFan);
    case kChassisFanRpm:
      return Read(&Monitor::Rpm, SensorId::kChassisFan);
    default:
      return channel > kChassisFanRpm && channel <= kOptionalFanRpm
                 ? Read(&Monitor::Rpm, SensorId::kNone)
                 : 0;
  }
}
