/*
 * Keeps installed protocol interfaces in one flat list, each entry holding a handle, a GUID and an
 * interface pointer, instead of a list per handle. A registration pairs a GUID with an event and
 * remembers a serial, which separates the entries it has already yielded from those still to come.
 * Records of who opened a protocol are tied to the address of its entry. Most services are member
 * functions, while the two with variable arguments are static and so receive no object.
 */
#pragma once

#include <list>
#include <map>
#include <vector>

#include "platform/uefi/services.h"
#include "simulator/core/thunk.h"

namespace sim {

// The handle database: protocols, their notifications, and connecting drivers.
class Handles : public SingleInstance<Handles> {
 public:
  explicit Handles(EFI_BOOT_SERVICES& table);

  // Uninstalls everything from a handle, as when its device is unplugged.
  void Remove(EFI_HANDLE handle);

  // See Firmware::notify_only_later_installs.
  bool notify_only_later_installs = false;

 private:
  struct Entry {
    EFI_HANDLE handle;
    EFI_GUID guid;
    void* interface;
    // Places the entry in time relative to Registration::last_serial, so a later installation
    // needs a higher number.
    uint64_t serial;
  };
  struct Registration {
    EFI_GUID guid;
    EFI_EVENT event;
    uint64_t last_serial = 0;  // At 0 it also yields what was installed before it.
  };

  static EFI_STATUS EFIAPI InstallMany(EFI_HANDLE* handle, ...);
  static EFI_STATUS EFIAPI UninstallMany(EFI_HANDLE handle, ...);

  EFI_STATUS Install(EFI_HANDLE* handle, const EFI_GUID* guid, EFI_INTERFACE_TYPE type,
                     void* interface);
  EFI_STATUS Reinstall(EFI_HANDLE handle, const EFI_GUID* guid, void* old_interface,
                       void* interface);
  EFI_STATUS Uninstall(EFI_HANDLE handle, const EFI_GUID* guid, void* interface);
  EFI_STATUS Lookup(EFI_HANDLE handle, const EFI_GUID* guid, void** interface);
  EFI_STATUS Open(EFI_HANDLE handle, const EFI_GUID* guid, void** interface, EFI_HANDLE agent,
                  EFI_HANDLE controller, uint32_t attributes);
  EFI_STATUS OpenInformation(EFI_HANDLE handle, const EFI_GUID* guid,
                             EFI_OPEN_PROTOCOL_INFORMATION_ENTRY** entries, size_t* count);
  EFI_STATUS RegisterNotify(const EFI_GUID* guid, EFI_EVENT event, void** registration);
  EFI_STATUS Locate(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key, size_t* size,
                    EFI_HANDLE* handles);
  EFI_STATUS LocateBuffer(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key,
                          size_t* count, EFI_HANDLE** handles);
  EFI_STATUS LocateInterface(const EFI_GUID* guid, void* key, void** interface);
  EFI_STATUS LocateByPath(const EFI_GUID* guid, const EFI_DEVICE_PATH_PROTOCOL** path,
                          EFI_HANDLE* device);
  EFI_STATUS ListProtocols(EFI_HANDLE handle, EFI_GUID*** guids, size_t* count);
  EFI_STATUS Connect(EFI_HANDLE controller, EFI_HANDLE* drivers,
                     const EFI_DEVICE_PATH_PROTOCOL* remaining, bool recursive);

  bool Exists(EFI_HANDLE handle) const;
  Entry* Find(EFI_HANDLE handle, const EFI_GUID& guid);
  const Entry* NextFor(const Registration& registration) const;
  std::vector<EFI_HANDLE> Search(EFI_LOCATE_SEARCH_TYPE type, const EFI_GUID* guid, void* key);
  void MarkSeen(EFI_LOCATE_SEARCH_TYPE type, void* key);

  // A list, because opens_ uses the addresses of entries as keys: adding or erasing other elements
  // never moves an entry, as it could in a vector.
  std::list<Entry> entries_;  // In the order of installation.
  std::list<Registration> registrations_;
  // One entry can have several openers, hence the multimap. An entry's records must go when it
  // does, or a new entry at the same address would inherit them.
  std::multimap<const Entry*, EFI_OPEN_PROTOCOL_INFORMATION_ENTRY> opens_;
  uint64_t last_serial_ = 0;
  uintptr_t last_handle_ = 0;
};

}  // namespace sim
