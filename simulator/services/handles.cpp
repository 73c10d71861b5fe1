/*
 * Implements the UEFI handle database as one list of entries, each tying a handle and a GUID to an
 * interface. A handle has no record of its own: it exists as long as some entry names it. Each
 * installation gets a rising serial number, and a registration remembers the last serial it has
 * seen, which is how a client steps through new installations. Installing also signals the events
 * registered for that GUID, through Events.
 */
#include "simulator/services/handles.h"

#include <algorithm>
#include <set>

#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/image.h"
#include "simulator/core/copy_out.h"
#include "simulator/core/fatal.h"
#include "simulator/services/events.h"

namespace sim {
namespace {

// The array comes from pool and passes to the caller.
template <typename T>
void ReturnInPool(const std::vector<T>& items, T** buffer, size_t* count) {
  *buffer = static_cast<T*>(AllocateCopyPool(ElementBytes(items)));
  *count = items.size();
}

// Calls `action` for each pair of a GUID and an interface, up to a null GUID or a failure.
template <typename Action>
EFI_STATUS ForEachPair(__builtin_ms_va_list arguments, Action action) {
  // Notifications at TPL_NOTIFY or below wait until the whole set is processed, so they do not see
  // a handle with only half of its protocols.
  const ScopedTpl hold_notifications(TPL_NOTIFY);
  while (const auto* guid = __builtin_va_arg(arguments, const EFI_GUID*)) {
    const EFI_STATUS status = action(guid, __builtin_va_arg(arguments, void*));
    if (EFI_ERROR(status)) return status;
  }
  return EFI_SUCCESS;
}

}  // namespace

Handles::Handles(EFI_BOOT_SERVICES& table) {
  table.InstallProtocolInterface = kService<&Handles::Install>;
  table.ReinstallProtocolInterface = kService<&Handles::Reinstall>;
  table.UninstallProtocolInterface = kService<&Handles::Uninstall>;
  // Variadic services are static functions that fetch the instance themselves and read their
  // arguments by the Microsoft calling convention.
  table.InstallMultipleProtocolInterfaces = InstallMany;
  table.UninstallMultipleProtocolInterfaces = UninstallMany;
  table.HandleProtocol = kService<&Handles::Lookup>;
  table.OpenProtocol = kService<&Handles::Open>;
  // Closing is only acknowledged; records of opens last until the protocol is uninstalled.
  table.CloseProtocol = kSucceeds;
  table.OpenProtocolInformation = kService<&Handles::OpenInformation>;
  table.RegisterProtocolNotify = kService<&Handles::RegisterNotify>;
  table.LocateHandle = kService<&Handles::Locate>;
  table.LocateHandleBuffer = kService<&Handles::LocateBuffer>;
  table.LocateProtocol = kService<&Handles::LocateInterface>;
  table.LocateDevicePath = kService<&Handles::LocateByPath>;
  table.ProtocolsPerHandle = kService<&Handles::ListProtocols>;
  table.ConnectController = kService<&Handles::Connect>;
  table.DisconnectController = kSucceeds;
}

void Handles::Remove(EFI_HANDLE handle) {
  // Walks a copy, because Uninstall removes from the list, and the GUID passed by address must
  // outlive the removed entry.
  for (const Entry& entry : std::list(entries_)) {
    if (entry.handle == handle) Uninstall(handle, &entry.guid, entry.interface);
  }
}

EFI_STATUS EFIAPI Handles::InstallMany(EFI_HANDLE* handle, ...) {
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const EFI_STATUS status = ForEachPair(arguments, [&](const EFI_GUID* guid, void* interface) {
    return Get().Install(handle, guid, EFI_NATIVE_INTERFACE, interface);
  });
  __builtin_ms_va_end(arguments);
  return status;
}

EFI_STATUS EFIAPI Handles::UninstallMany(EFI_HANDLE handle, ...) {
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const EFI_STATUS status = ForEachPair(arguments, [&](const EFI_GUID* guid, void* interface) {
    return Get().Uninstall(handle, guid, interface);
  });
  __builtin_ms_va_end(arguments);
  return status;
}

EFI_STATUS Handles::Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE,
                            void* interface) {
  // A null handle asks for a new one. An existing handle must still be in use and must not carry
  // the GUID yet, so a handle and GUID pair is unique.
  if (!handle || !guid || (*handle && (!Exists(*handle) || Find(*handle, *guid))))
    return EFI_INVALID_PARAMETER;
  if (!*handle) *handle = reinterpret_cast<EFI_HANDLE>(++last_handle_);
  entries_.push_back({*handle, *guid, interface, ++last_serial_});
  // Keeps notifications at TPL_NOTIFY or below from running until all registrations have been
  // signalled. The maximum is needed because raising to below the current priority is fatal.
  const ScopedTpl hold_notifications(std::max(Events::Get().tpl(), TPL_NOTIFY));
  for (const Registration& registration : registrations_) {
    // The event may have been closed since it was registered; Signal then returns an error, which
    // is of no interest here.
    if (registration.guid == *guid) Events::Get().Signal(registration.event);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Handles::Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* old_interface,
                              void* interface) {
  Entry* entry = Find(handle, *guid);
  if (!entry || entry->interface != old_interface) return EFI_NOT_FOUND;
  // The old entry keeps the handle alive until the new one is there.
  constexpr EFI_GUID kRetired{};
  // Install refuses a GUID that the handle already has, so the old entry gives it up first. The
  // new entry gets a fresh serial, and registrations therefore see the protocol as newly
  // installed.
  entry->guid = kRetired;
  const EFI_STATUS status = Install(&handle, guid, EFI_NATIVE_INTERFACE, interface);
  Uninstall(handle, &kRetired, old_interface);
  return status;
}

EFI_STATUS Handles::Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* interface) {
  if (!Exists(handle)) return EFI_INVALID_PARAMETER;
  const Entry* entry = Find(handle, *guid);
  if (!entry || entry->interface != interface) return EFI_NOT_FOUND;
  // Open records are keyed by the entry's address, so they must go before the entry is freed; a
  // later entry could get the same address and inherit them. Removing a handle's last entry ends
  // the handle.
  opens_.erase(entry);
  entries_.remove_if([&](const Entry& other) { return &other == entry; });
  return EFI_SUCCESS;
}

EFI_STATUS Handles::Lookup(EFI_HANDLE handle, const EFI_GUID* guid, void** interface) {
  const Entry* entry = Find(handle, *guid);
  // Tells a live handle that lacks the protocol from a handle that does not exist.
  if (!entry) return Exists(handle) ? EFI_UNSUPPORTED : EFI_INVALID_PARAMETER;
  // A null `interface` turns the call into a mere test for the protocol.
  if (interface) *interface = entry->interface;
  return EFI_SUCCESS;
}

EFI_STATUS Handles::Open(EFI_HANDLE handle, const EFI_GUID* guid, void** interface,
                         EFI_HANDLE agent, EFI_HANDLE controller, uint32_t attributes) {
  const EFI_STATUS status = Lookup(handle, guid, interface);
  if (!EFI_ERROR(status) &&
      (attributes & (EFI_OPEN_PROTOCOL_BY_DRIVER | EFI_OPEN_PROTOCOL_BY_CHILD_CONTROLLER))) {
    // Only opens by a driver or for a child controller are recorded, so other opens do not show up
    // in OpenInformation.
    opens_.insert({Find(handle, *guid), {agent, controller, attributes, 1}});
  }
  return status;
}

EFI_STATUS Handles::OpenInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                                    EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count) {
  const Entry* entry = Find(handle, *guid);
  if (!entry) return EFI_NOT_FOUND;
  std::vector<EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> found;
  for (const auto& [opened, information] : opens_) {
    if (opened == entry) found.push_back(information);
  }
  ReturnInPool(found, entries, count);
  return EFI_SUCCESS;
}

EFI_STATUS Handles::RegisterNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration) {
  if (!guid || !event || !registration) return EFI_INVALID_PARAMETER;
  // Serial 0 lies before every entry, so the first search also finds protocols that are already
  // installed. With `notify_only_later_installs` the registration starts at the newest serial and
  // skips them.
  registrations_.push_back({*guid, event, notify_only_later_installs ? last_serial_ : 0});
  *registration = &registrations_.back();
  return EFI_SUCCESS;
}

EFI_STATUS Handles::Locate(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key,
                           size_t* size, EFI_HANDLE* handles) {
  const std::vector<EFI_HANDLE> found = Search(type, guid, key);
  if (found.empty()) return EFI_NOT_FOUND;
  const EFI_STATUS status = CopyOut(ElementBytes(found), size, handles);
  // The registration moves on only after a successful copy. A caller whose buffer was too small
  // can thus retry and get the same handle.
  if (!EFI_ERROR(status)) MarkSeen(type, key);
  return status;
}

EFI_STATUS Handles::LocateBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key,
                                 size_t* count, EFI_HANDLE** handles) {
  const std::vector<EFI_HANDLE> found = Search(type, guid, key);
  *count = 0;
  *handles = nullptr;
  if (found.empty()) return EFI_NOT_FOUND;
  ReturnInPool(found, handles, count);
  MarkSeen(type, key);
  return EFI_SUCCESS;
}

EFI_STATUS Handles::LocateInterface(const EFI_GUID* guid, void* key, void** interface) {
  if (Events::Get().tpl() > TPL_NOTIFY) Fatal("LocateProtocol was called above TPL_NOTIFY");
  // Without a key, a temporary registration makes the search start at the oldest entry, and its
  // progress is thrown away.
  Registration from_the_start{*guid, nullptr};
  Registration& registration = key ? *static_cast<Registration*>(key) : from_the_start;
  const Entry* entry = NextFor(registration);
  *interface = entry ? entry->interface : nullptr;
  if (!entry) return EFI_NOT_FOUND;
  // With a key, the next call continues behind this entry.
  registration.last_serial = entry->serial;
  return EFI_SUCCESS;
}

// Finds the handle whose device path is the longest prefix of the wanted one, and moves the
// caller's path on to the part that is left.
EFI_STATUS Handles::LocateByPath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path,
                                 EFI_HANDLE* device) {
  if (!guid || !path || !*path || !device) return EFI_INVALID_PARAMETER;
  const DevicePath wanted(*path);
  size_t longest = 0;
  for (EFI_HANDLE handle : Search(ByProtocol, guid, nullptr)) {
    if (!DevicePathOf(handle)) continue;
    const DevicePath own(DevicePathOf(handle));
    // Of two handles with equally long paths the first found is kept.
    if (own.bytes().size() <= longest || !wanted.StartsWith(own)) continue;
    longest = own.bytes().size();
    *device = handle;
  }
  if (longest == 0) return EFI_NOT_FOUND;
  *path = reinterpret_cast<const DevicePathNode*>(reinterpret_cast<const uint8_t*>(*path) +
                                                  longest - sizeof(DevicePathNode));
  return EFI_SUCCESS;
}

EFI_STATUS Handles::ListProtocols(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count) {
  std::vector<EFI_GUID*> found;
  for (Entry& entry : entries_) {
    // The array holds pointers to the GUIDs inside the entries, so each is valid only until its
    // protocol is uninstalled.
    if (entry.handle == handle) found.push_back(&entry.guid);
  }
  // A handle without entries does not exist, hence the invalid parameter.
  if (found.empty()) return EFI_INVALID_PARAMETER;
  ReturnInPool(found, guids, count);
  return EFI_SUCCESS;
}

// The simulated devices come connected; only drivers that the board or a test installs are started.
EFI_STATUS Handles::Connect(EFI_HANDLE controller, EFI_HANDLE*,
                            const EFI_DEVICE_PATH_PROTOCOL* remaining, bool) {
  if (!Exists(controller)) return EFI_INVALID_PARAMETER;
  EFI_STATUS result = EFI_NOT_FOUND;
  for (EFI_HANDLE driver : LocateHandles<EFI_DRIVER_BINDING_PROTOCOL>()) {
    auto* binding = HandleProtocol<EFI_DRIVER_BINDING_PROTOCOL>(driver);
    // Start is called only if the driver supports the controller. Every driver gets its turn, and
    // one successful start is enough for success.
    if (!EFI_ERROR(binding->Supported(binding, controller, remaining)) &&
        !EFI_ERROR(binding->Start(binding, controller, remaining))) {
      result = EFI_SUCCESS;
    }
  }
  return result;
}

bool Handles::Exists(EFI_HANDLE handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& entry) { return entry.handle == handle; });
}

// The entries live in a list, so the pointer stays valid until that very entry is removed.
Handles::Entry* Handles::Find(EFI_HANDLE handle, const EFI_GUID& guid) {
  for (Entry& entry : entries_) {
    if (entry.handle == handle && entry.guid == guid) return &entry;
  }
  return nullptr;
}

const Handles::Entry* Handles::NextFor(const Registration& registration) const {
  // Entries are appended with rising serials, so the first match is the oldest one not yet seen.
  for (const Entry& entry : entries_) {
    if (entry.guid == registration.guid && entry.serial > registration.last_serial) return &entry;
  }
  return nullptr;
}

std::vector<EFI_HANDLE> Handles::Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid,
                                        void* key) {
  // A search by registration ignores the GUID argument and yields at most one handle. It does not
  // advance the registration; MarkSeen does that.
  if (type == ByRegisterNotify) {
    const Entry* next = NextFor(*static_cast<Registration*>(key));
    return next ? std::vector{next->handle} : std::vector<EFI_HANDLE>{};
  }
  std::vector<EFI_HANDLE> found;
  std::set<EFI_HANDLE> seen;
  for (const Entry& entry : entries_) {
    // For AllHandles the GUID is not read and may be null. The set drops repeated handles, while
    // the vector keeps the order in which they first appear.
    if ((type == AllHandles || entry.guid == *guid) && seen.insert(entry.handle).second)
      found.push_back(entry.handle);
  }
  return found;
}

void Handles::MarkSeen(EFI_LOCATE_SEARCH_TYPE type, void* key) {
  if (type != ByRegisterNotify) return;
  auto& registration = *static_cast<Registration*>(key);
  // Relies on the caller having just found an entry with the same key, so that NextFor is not
  // null. With matching serials 3 and 7 and a registration at 0, successive searches yield 3, then
  // 7, then nothing.
  registration.last_serial = NextFor(registration)->serial;
}

}  // namespace sim
