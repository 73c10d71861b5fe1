/*
 * Publishes a driver with four ailing controllers. Their table is the shared state:
 * GetHealthStatus reports it, Repair heals the controller that asks for a repair and Start the one
 * that asks for a reconnection, while the other two states do not change here. Each controller's
 * handle carries a marker protocol that the driver holds open, which ties the controllers to the
 * driver binding. InstallSickDriver must therefore create the handles before it takes hold of
 * them.
 */
#include "board/stand_ins/sick_driver.h"

#include <algorithm>

#include "board/log.h"
#include "board/setup/default_variables.h"
#include "board/setup/form_set_driver.h"
#include "forms/sick_driver.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"

namespace board {
namespace {

// Gives the controllers their handles.
constexpr EFI_GUID kControllerMarker = "8D1F4B72-5A36-4C0E-9E27-C3B6A05D71F4"_guid;
constexpr uint32_t kBindingVersion = 0x10;

struct Controller {
  const char16_t* name;
  EFI_DRIVER_HEALTH_STATUS state;
  EFI_HANDLE handle = nullptr;
};

Controller controllers[] = {
    {u"Mirror volume", EfiDriverHealthStatusRepairRequired},
    {u"Expander", EfiDriverHealthStatusReconnectRequired},
    {u"Cache battery", EfiDriverHealthStatusRebootRequired},
    {u"Spare disk", EfiDriverHealthStatusConfigurationRequired},
};

FormSetDriver* gSettings = nullptr;
EFI_HANDLE driver = nullptr;

// Any child handle yields null, since the table knows controllers only. The result points into the
// table, so Repair and Start change the state through it.
Controller* Find(EFI_HANDLE handle, EFI_HANDLE child) {
  const auto found = std::ranges::find(controllers, handle, &Controller::handle);
  return child || found == std::end(controllers) ? nullptr : found;
}

EFI_STATUS EFIAPI GetHealthStatus(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE handle, EFI_HANDLE child,
                                  EFI_DRIVER_HEALTH_STATUS* state,
                                  EFI_DRIVER_HEALTH_HII_MESSAGE** messages, void** form) {
  const Controller* controller = Find(handle, child);
  // A null handle asks about the driver itself, which is reported as failed whatever state its
  // controllers are in; an unknown handle is refused.
  if (handle && !controller) return EFI_UNSUPPORTED;
  *state = controller ? controller->state : EfiDriverHealthStatusFailed;
  if (messages) *messages = nullptr;
  // A form comes with the configuration state alone, so the spare disk has one and the others get
  // null.
  const bool needs_form =
      controller && controller->state == EfiDriverHealthStatusConfigurationRequired;
  if (form) *form = needs_form && gSettings ? gSettings->hii_handle() : nullptr;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Repair(EFI_DRIVER_HEALTH_PROTOCOL*, EFI_HANDLE handle, EFI_HANDLE child,
                         EFI_DRIVER_HEALTH_REPAIR_NOTIFY) {
  Controller* controller = Find(handle, child);
  // A second repair of the same controller is refused, as the first left it healthy.
  if (!controller || controller->state != EfiDriverHealthStatusRepairRequired)
    return EFI_UNSUPPORTED;
  controller->state = EfiDriverHealthStatusHealthy;
  Log("sick driver: repaired %s", controller->name);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetDriverName(EFI_COMPONENT_NAME2_PROTOCOL*, const char*, const char16_t** name) {
  *name = u"Ailing RAID Driver";
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetControllerName(EFI_COMPONENT_NAME2_PROTOCOL*, EFI_HANDLE handle,
                                    EFI_HANDLE child, const char*, const char16_t** name) {
  const Controller* controller = Find(handle, child);
  if (!controller) return EFI_UNSUPPORTED;
  *name = controller->name;
  return EFI_SUCCESS;
}

// The driver holds its controllers as a bus driver would, so that a reconnection stops and starts
// it on one of them: which is all that the expander needs.
EFI_STATUS Hold(EFI_HANDLE handle) {
  // The handle is passed both as the one opened and as the controller, and CloseProtocol must name
  // the same agent and controller to undo it.
  void* marker = nullptr;
  return gBS->OpenProtocol(handle, &kControllerMarker, &marker, driver, handle,
                           EFI_OPEN_PROTOCOL_BY_DRIVER);
}

EFI_STATUS EFIAPI Supported(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE handle,
                            const EFI_DEVICE_PATH_PROTOCOL*) {
  if (!Find(handle, nullptr)) return EFI_UNSUPPORTED;
  // Opening is the test: while the driver already holds the marker, the open fails and its status
  // is returned. A successful open is closed again at once, because Start does its own.
  const EFI_STATUS status = Hold(handle);
  if (EFI_ERROR(status)) return status;
  return gBS->CloseProtocol(handle, &kControllerMarker, driver, handle);
}

EFI_STATUS EFIAPI Start(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE handle,
                        const EFI_DEVICE_PATH_PROTOCOL*) {
  Controller* controller = Find(handle, nullptr);
  if (!controller) return EFI_UNSUPPORTED;
  const EFI_STATUS status = Hold(handle);
  if (EFI_ERROR(status)) return status;
  // The cure happens on a start, so the expander turns healthy once it has been disconnected and
  // connected again.
  if (controller->state == EfiDriverHealthStatusReconnectRequired) {
    controller->state = EfiDriverHealthStatusHealthy;
    Log("sick driver: reconnected %s", controller->name);
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Stop(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE handle, size_t, EFI_HANDLE*) {
  return gBS->CloseProtocol(handle, &kControllerMarker, driver, handle);
}

EFI_DRIVER_HEALTH_PROTOCOL health = {GetHealthStatus, Repair};
EFI_COMPONENT_NAME2_PROTOCOL names = {GetDriverName, GetControllerName, "en"};
EFI_DRIVER_BINDING_PROTOCOL binding = {Supported, Start, Stop, kBindingVersion, nullptr, nullptr};

}  // namespace

void InstallSickDriver() {
  for (Controller& controller : controllers) {
    InstallProtocol<void>(controller.handle, nullptr, kControllerMarker);
  }
  CreateMissingStores(sick_forms::kForms);
  gSettings = new FormSetDriver(sick_forms::sick_driver_set::kFormSet);
  gSettings->Install();
  InstallProtocol(driver, &names);
  InstallProtocol(driver, &health);
  // Installing the names has given the driver its handle, which the binding must carry before it
  // is published.
  binding.ImageHandle = binding.DriverBindingHandle = driver;
  InstallProtocol(driver, &binding);
  // Hold is called directly because Start would turn the expander healthy before it could report
  // that it needs a reconnection.
  for (const Controller& controller : controllers) Hold(controller.handle);
}

}  // namespace board
