#include "board/programs/stock_firmware/own_variables.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "board/board.h"
#include "board/switches.h"
#include "platform/event.h"

namespace board {
namespace {

constexpr std::u16string_view kOwnVariables[] = {u"Timeout", u"PlatformLang", u"PlatformLangCodes",
                                                 u"OsIndicationsSupported"};

EFI_RUNTIME_SERVICES stock_services;
std::u16string refused_variable;

const EFI_GUID* VendorOf(const char16_t* name, const EFI_GUID* vendor) {
  const bool own = name && vendor && *vendor == kGlobalVariableGuid &&
                   std::count(std::begin(kOwnVariables), std::end(kOwnVariables), name) != 0;
  return own ? &kBoardVariableGuid : vendor;
}

EFI_STATUS EFIAPI GetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t* attributes,
                              size_t* size, void* data) {
  return stock_services.GetVariable(name, VendorOf(name, vendor), attributes, size, data);
}

EFI_STATUS EFIAPI SetVariable(const char16_t* name, const EFI_GUID* vendor, uint32_t attributes,
                              size_t size, const void* data) {
  // Deleting still works, as it does in a full store.
  if (!refused_variable.empty() && name && attributes != 0 && size != 0 &&
      refused_variable == name) {
    return EFI_OUT_OF_RESOURCES;
  }
  return stock_services.SetVariable(name, VendorOf(name, vendor), attributes, size, data);
}

void UseVariableServices(decltype(&GetVariable) get, decltype(&SetVariable) set) {
  gRT->GetVariable = get;
  gRT->SetVariable = set;
  uint32_t crc = gRT->Hdr.CRC32 = 0;
  gBS->CalculateCrc32(gRT, gRT->Hdr.HeaderSize, &crc);
  gRT->Hdr.CRC32 = crc;
}

// The board's memory goes to the operating system.
void EFIAPI RestoreStockServices(EFI_EVENT, void*) {
  UseVariableServices(stock_services.GetVariable, stock_services.SetVariable);
}

}  // namespace

void RedirectOwnVariables() {
  if (const std::optional<std::string> name = SwitchValue(kRefusedVariableSwitch)) {
    refused_variable.assign(name->begin(), name->end());
  }
  stock_services = *gRT;
  UseVariableServices(GetVariable, SetVariable);
  ScopedEvent::OnGroup(kExitBootServicesEventGuid, RestoreStockServices).Release();
}

}  // namespace board
