#include "update_client/link/cable.h"

#include "platform/pool.h"
#include "update_client/transport/address.h"
#include "update_client/transport/completion.h"
#include "update_client/transport/service_child.h"

namespace {

// Option 55 asks for the subnet mask, the router and the name server.
constexpr uint8_t kParameterRequestList[] = {55, 3, 1, 3, 6};

constexpr int kSecondsToWait = 10;
constexpr size_t kPollInterval = 500 * kStallMillisecond;

constexpr ChildFailureTexts kOpenFailures = {"Cable_Init create service child fail -%r!\n",
                                             "Cable_Init create service child fail -%r!\n",
                                             "Cable_Init open protocol fail -%r!\n"};

std::optional<uint8_t> ClockSecond() {
  EFI_TIME now{};
  if (EFI_ERROR(gRT->GetTime(&now, nullptr))) return std::nullopt;
  return now.Second;
}

// Counts the clock's seconds, which unlike Stall keep pace under emulation. A turn in which the
// clock cannot be read counts as one, so that the wait ends without it.
bool AwaitLease(const Completion<>& completion) {
  std::optional<uint8_t> last = ClockSecond();
  for (int changes = 0; !completion.done(); gBS->Stall(kPollInterval)) {
    const std::optional<uint8_t> second = ClockSecond();
    if ((!second || second != last) && ++changes > kSecondsToWait) return false;
    last = second;
  }
  return true;
}

EFI_STATUS RequestLease(EFI_DHCP4_PROTOCOL* dhcp, EFI_DHCP4_CONFIG_DATA config,
                        Completion<>& completion) {
  const uint8_t* options[] = {kParameterRequestList};
  config.OptionCount = std::size(options);
  config.OptionList = options;
  EFI_STATUS status = dhcp->Configure(dhcp, &config);
  if (LogFailure(status, "Cable_Init DHCP configurature fail -%r!\n")) return status;
  status = completion.CreateEvent();
  if (LogFailure(status, "Cable_Init create event fail -%r!\n")) return status;
  status = dhcp->Start(dhcp, completion.Begin()->Event);
  if (LogFailure(status, "Cable_Init start fail -%r!\n")) return status;
  if (AwaitLease(completion)) return EFI_SUCCESS;

  // An attempt that goes on would make the stack refuse the next one.
  dhcp->Stop(dhcp);
  DebugPrint("Cable_Init timeout fail -%r!\n", EFI_TIMEOUT);
  return EFI_TIMEOUT;
}

}  // namespace

EFI_STATUS Cable_Init(EFI_HANDLE agent, EFI_HANDLE controller, UPDATE_IP_CONFIG& lease) {
  Completion<> completion;  // Outlives the child, which may signal it to the last.
  ServiceChild<EFI_DHCP4_PROTOCOL> dhcp;
  EFI_STATUS status = dhcp.Open(agent, controller, kOpenFailures);
  if (EFI_ERROR(status)) return status;

  EFI_DHCP4_MODE_DATA mode{};
  dhcp->GetModeData(dhcp.get(), &mode);
  if (mode.State == Dhcp4Bound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    status = RequestLease(dhcp.get(), mode.ConfigData, completion);
    if (!EFI_ERROR(status)) status = dhcp->GetModeData(dhcp.get(), &mode);
    if (EFI_ERROR(status)) return status;
    if (mode.State != Dhcp4Bound) return EFI_NO_MAPPING;
  }

  const UPDATE_ROUTE route = {kNoAddress, kNoAddress, mode.RouterAddress};
  auto* table = static_cast<UPDATE_ROUTE*>(AllocateCopyPool(BytesOf(route)));
  if (!table) {
    DebugPrint("Cable_Init allocate route table fail -%r!\n", EFI_OUT_OF_RESOURCES);
    return EFI_OUT_OF_RESOURCES;
  }
  lease = {mode.ClientAddress, mode.SubnetMask, 1, table};
  DebugPrint("Cable_Init start success:\n    %a\n    %a\n    %a\n", Ipv4Text(mode.ClientAddress),
             Ipv4Text(mode.SubnetMask), Ipv4Text(mode.RouterAddress));
  return EFI_SUCCESS;
}
