#include "post_boot/controls/driver_health.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/device_path.h"
#include "platform/format.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "platform/variable.h"
#include "post_boot/options/path_text.h"
#include "post_boot/services/post_service.h"
#include "resources/strings/common.h"
#include "setup_core/data/tables.h"
#include "setup_core/hii/hii_strings.h"
#include "support/text.h"
#include "text_ui/browser/browser_state.h"

namespace {

constexpr EFI_GUID kControllerCountGuid = "58279C2D-FB19-466E-B42E-CD437016DC25"_guid;
constexpr size_t kMaxMessages = 15;

constexpr const char16_t* kStateTexts[] = {
    u"Healthy", u"Repair Required",    u"Configuration Required",
    u"Failed",  u"Reconnect Required", u"Reboot Required",
};

struct DRIVER_HEALTH_ENTRY {
  EFI_HANDLE controller;
  EFI_HANDLE child;  // Null for the controller itself.
  EFI_DRIVER_HEALTH_STATUS state;
};

EFI_HANDLE gSelectedDriver = nullptr;
std::vector<DRIVER_HEALTH_ENTRY> gDriverHealthEntries;

struct HealthReport {
  EFI_DRIVER_HEALTH_STATUS state;
  PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages;
  EFI_HII_HANDLE form;
};

// Without a controller the driver reports on all of them. A state that we do not know is no answer.
std::optional<HealthReport> AskHealth(EFI_HANDLE driver, EFI_HANDLE controller = nullptr,
                                      EFI_HANDLE child = nullptr) {
  auto* health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver);
  HealthReport report{};
  EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
  if (!health || EFI_ERROR(health->GetHealthStatus(health, controller, child, &report.state,
                                                   &messages, &report.form))) {
    return std::nullopt;
  }
  report.messages.reset(messages);
  if (report.state >= std::size(kStateTexts)) return std::nullopt;
  return report;
}

bool Repair(EFI_HANDLE driver, EFI_HANDLE controller, EFI_HANDLE child) {
  auto* health = HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver);
  return health && !EFI_ERROR(health->Repair(health, controller, child, nullptr));
}

EFI_HANDLE FindHealthDriver(size_t n) {
  const auto drivers = LocateHandles<EFI_DRIVER_HEALTH_PROTOCOL>();
  return n < drivers.size() ? drivers[n] : nullptr;
}

std::string FirstLanguageOf(const EFI_COMPONENT_NAME2_PROTOCOL& names) {
  const std::string languages = names.SupportedLanguages ? names.SupportedLanguages : "";
  return languages.substr(0, languages.find(';'));
}

std::u16string NameDriver(EFI_HANDLE driver) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  const char16_t* name = nullptr;
  if (names && !EFI_ERROR(names->GetDriverName(names, FirstLanguageOf(*names).c_str(), &name))) {
    return std::u16string(ViewOf(name));
  }
  if (const DevicePathNode* path = DevicePathOf(driver)) return DescribeDevicePath(path);
  return Format(u"Driver At Handle %x", reinterpret_cast<uintptr_t>(driver));
}

std::u16string NameController(const DRIVER_HEALTH_ENTRY& entry) {
  auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(gSelectedDriver);
  const char16_t* name = nullptr;
  if (names && !EFI_ERROR(names->GetControllerName(names, entry.controller, entry.child,
                                                   FirstLanguageOf(*names).c_str(), &name))) {
    return std::u16string(ViewOf(name));
  }
  return Format(u"Controller %x Child %x", reinterpret_cast<uintptr_t>(entry.controller),
                reinterpret_cast<uintptr_t>(entry.child));
}

std::optional<std::u16string> HealthLine(const std::optional<HealthEntryText>& entry) {
  if (!entry) return std::nullopt;
  return entry->state ? Format(u"%s     %s", entry->name, *entry->state) : entry->name;
}

void CollectDriverHealthEntries() {
  const std::vector<EFI_HANDLE> handles = LocateAllHandles();
  const auto add = [](EFI_HANDLE controller, EFI_HANDLE child) {
    const auto report = AskHealth(gSelectedDriver, controller, child);
    if (report) gDriverHealthEntries.push_back({controller, child, report->state});
    return report.has_value();
  };
  for (const EFI_HANDLE controller : handles) {
    if (!add(controller, nullptr)) continue;
    for (const EFI_HANDLE child : handles) add(controller, child);
  }
}

void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  std::u16string text;
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].HiiHandle; ++i) {
    if (const auto line = GetHiiString(messages[i].HiiHandle, messages[i].StringId)) {
      text += *line + u'\n';
    }
  }
  if (!text.empty()) AskThroughPostService(GetOwnText(StringId::kDriverHealth), text, kPostBoxOk);
}

bool Confirm(uint16_t question_id) {
  return AskThroughPostService(GetOwnText(StringId::kDriverHealth), GetOwnText(question_id),
                               kPostBoxOkCancel) == kPostBoxFirstButton;
}

void LinkToForm(CONTROL_RECORD& control, EFI_HII_HANDLE form) {
  for (PAGE_RECORD& page : Pages()) {
    if (page.hii_handle != form) continue;
    control.target_page_id = page.page_id;
    page.flags &= ~kPageNotInMenu;
    page.parent_page_id = control.page_id;
    return RequestBrowserRedraw();
  }
}

void ShowReport(CONTROL_RECORD& control, const DRIVER_HEALTH_ENTRY& entry) {
  const auto report = AskHealth(gSelectedDriver, entry.controller, entry.child);
  if (!report) return;
  ShowDriverHealthMessages(report->messages.get());
  if (report->state == EfiDriverHealthStatusConfigurationRequired && report->form) {
    LinkToForm(control, report->form);
  }
}

void RepairAllAndReset() {
  for (const DRIVER_HEALTH_ENTRY& entry : std::exchange(gDriverHealthEntries, {})) {
    if (entry.state != EfiDriverHealthStatusRepairRequired) continue;
    Repair(gSelectedDriver, entry.controller, entry.child);
  }
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

// Whether the device is among those that have a driver with health reports open, or that have one
// of those open, and so on.
bool FindDriverHealthChild(EFI_HANDLE device) {
  constexpr uint32_t kManaging =
      EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER;
  std::vector<EFI_HANDLE> reached = LocateHandles<EFI_DRIVER_HEALTH_PROTOCOL>();
  for (size_t next = 0; next < reached.size(); ++next) {
    for (const auto& [protocol, use] : ListProtocolUses(reached[next])) {
      if ((use.Attributes & kManaging) == 0) continue;
      if (use.AgentHandle == device || use.ControllerHandle == device) return true;
      if (std::ranges::count(reached, use.AgentHandle) == 0) reached.push_back(use.AgentHandle);
    }
  }
  return false;
}

}  // namespace

std::optional<HealthEntryText> DescribeHealthDriver(size_t n) {
  const EFI_HANDLE driver = FindHealthDriver(n);
  if (!driver) return std::nullopt;
  const auto report = AskHealth(driver);
  if (!report) return HealthEntryText{NameDriver(driver)};
  return HealthEntryText{NameDriver(driver), kStateTexts[report->state]};
}

std::optional<std::u16string> BuildDriverHealthList(size_t n) {
  return HealthLine(DescribeHealthDriver(n));
}

void RefreshDriverHealthCount(size_t n) {
  gDriverHealthEntries.clear();
  gSelectedDriver = FindHealthDriver(n);
  if (gSelectedDriver) CollectDriverHealthEntries();
  WriteNvram(u"DrvHealthCtrlCnt", kControllerCountGuid, kVolatileBootVariable,
             BytesOf(uint64_t{gDriverHealthEntries.size()}));
}

std::optional<HealthEntryText> DescribeHealthController(size_t n) {
  if (n >= gDriverHealthEntries.size()) return std::nullopt;
  DRIVER_HEALTH_ENTRY& entry = gDriverHealthEntries[n];
  const auto report = AskHealth(gSelectedDriver, entry.controller, entry.child);
  if (!report) return std::nullopt;
  entry.state = report->state;
  return HealthEntryText{NameController(entry), kStateTexts[entry.state]};
}

std::optional<std::u16string> BuildControllerHealthList(size_t n) {
  return HealthLine(DescribeHealthController(n));
}

void ProcessDriverHealthEntry(CONTROL_RECORD& control, size_t n) {
  if (n >= gDriverHealthEntries.size() || !LocateProtocol<POST_SERVICE_PROTOCOL>()) return;
  const DRIVER_HEALTH_ENTRY entry = gDriverHealthEntries[n];
  switch (entry.state) {
    case EfiDriverHealthStatusRepairRequired:
      if (Repair(gSelectedDriver, entry.controller, entry.child)) ShowReport(control, entry);
      break;
    case EfiDriverHealthStatusReconnectRequired:
      if (!Confirm(StringId::kProceedWithReconnect)) break;
      gBS->DisconnectController(entry.controller, nullptr, nullptr);
      gBS->ConnectController(entry.controller, nullptr, nullptr, true);
      break;
    case EfiDriverHealthStatusRebootRequired:
      if (Confirm(StringId::kProceedWithReboot)) RepairAllAndReset();
      break;
    default:
      ShowReport(control, entry);
  }
}

EFI_STATUS RepairBootDeviceDriverHealth(const DevicePathNode* path) {
  const EFI_HANDLE device = LocateDevice(DevicePathNode::kGuid, path);
  if (!device) return EFI_NOT_FOUND;
  const auto is_in_state = [&](EFI_DRIVER_HEALTH_STATUS state) {
    const auto report = AskHealth(device, device);
    return report && report->state == state;
  };
  const bool repaired =
      FindDriverHealthChild(device) && is_in_state(EfiDriverHealthStatusRepairRequired) &&
      Repair(device, device, nullptr) && is_in_state(EfiDriverHealthStatusHealthy);
  return repaired ? EFI_SUCCESS : EFI_UNSUPPORTED;
}
