#include "board/monitor/sensors.h"

#include <cstdlib>

#include "board/monitor/fan_controller.h"
#include "board/setup/setup_pages.h"
#include "forms/board.h"
#include "platform/format.h"
#include "platform/protocol.h"
#include "platform/protocols/hardware_monitor.h"
#include "platform/protocols/voltage.h"

namespace board {
namespace {

using namespace forms::main_set;

constexpr int32_t kCoreMillivolts = 1224;

// Swings between 0 and `amplitude` in `period` seconds, which must divide a minute.
int32_t Swing(int32_t amplitude, int32_t period) {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  return std::abs(2 * (now.Second % period) - period) * amplitude / period;
}

int32_t EFIAPI TenthsOfDegree(SensorId sensor) {
  if (sensor == SensorId::kCpuTemperature) return 385 + Swing(70, 30) + Swing(20, 6);
  return sensor == SensorId::kBoardTemperature ? 312 + Swing(10, 60) : 0;
}

int32_t EFIAPI Millivolts(SensorId sensor) {
  switch (sensor) {
    case SensorId::kCoreVoltage:
      return kCoreMillivolts + Swing(16, 4);
    case SensorId::kRail3V3:
      return 3328;
    case SensorId::kRail5V:
      return 5040;
    case SensorId::kRail12V:
      return 12096;
    default:
      return 0;
  }
}

int32_t EFIAPI Rpm(SensorId sensor) {
  if (sensor != SensorId::kCpuFan && sensor != SensorId::kChassisFan) return 0;
  return FanRpm(sensor == SensorId::kCpuFan ? Fan::kCpu : Fan::kChassis,
                TenthsOfDegree(SensorId::kCpuTemperature) / 10);
}

HARDWARE_MONITOR_PROTOCOL monitor = {TenthsOfDegree, Millivolts, Rpm};

template <uint64_t kMillivolts>
EFI_STATUS EFIAPI GetSteadyMillivolts(uint64_t* millivolts) {
  *millivolts = kMillivolts;
  return EFI_SUCCESS;
}

template <uint64_t kMillivolts>
void InstallRegulator(const EFI_GUID& guid) {
  static VOLTAGE_PROTOCOL regulator = {GetSteadyMillivolts<kMillivolts>};
  EFI_HANDLE handle = nullptr;
  InstallProtocol(handle, &regulator, guid);
}

std::u16string Degrees(SensorId sensor) { return Format(u"%d°C", TenthsOfDegree(sensor) / 10); }
std::u16string Speed(SensorId sensor) {
  return Rpm(sensor) != 0 ? Format(u"%d RPM", Rpm(sensor)) : u"N/A";
}

std::u16string Volts(SensorId sensor) {
  const int32_t millivolts = Millivolts(sensor);
  return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

constexpr struct {
  EFI_QUESTION_ID row;
  EFI_STRING_ID label;
  SensorId sensor;
  std::u16string (*text)(SensorId);
} kMonitorRows[] = {
    {kCpuTemperatureQuestion, kCpuTemperatureString, SensorId::kCpuTemperature, Degrees},
    {kBoardTemperatureQuestion, kBoardTemperatureString, SensorId::kBoardTemperature, Degrees},
    {kCpuFanSpeedQuestion, kCpuFanSpeedString, SensorId::kCpuFan, Speed},
    {kChassisFanSpeedQuestion, kChassisFanSpeedString, SensorId::kChassisFan, Speed},
    {kCoreVoltageQuestion, kCoreVoltageString, SensorId::kCoreVoltage, Volts},
    {kRail3v3Question, kRail3v3String, SensorId::kRail3V3, Volts},
    {kRail5vQuestion, kRail5vString, SensorId::kRail5V, Volts},
    {kRail12vQuestion, kRail12vString, SensorId::kRail12V, Volts},
};

}  // namespace

void InstallSensors() {
  InstallProtocol(&monitor);
  InstallRegulator<kCoreMillivolts>(kCoreVoltageGuid);
  InstallRegulator<1025>(kSocVoltageGuid);
  InstallRegulator<1200>(kMemoryVoltageGuid);
  InstallRegulator<1050>(kAuxiliaryVoltageGuids[0]);
  InstallRegulator<2500>(kAuxiliaryVoltageGuids[1]);
  InstallRegulator<1800>(kAuxiliaryVoltageGuids[2]);
  InstallRegulator<600>(kAuxiliaryVoltageGuids[3]);
  InstallRegulator<2500>(kAuxiliaryVoltageGuids[4]);
  InstallRegulator<900>(kAuxiliaryVoltageGuids[5]);
  for (const auto& row : kMonitorRows)
    ShowLiveReading(row.row, row.label, [&row] { return row.text(row.sensor); });
}

}  // namespace board
