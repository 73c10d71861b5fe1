#include "update_client/download/download.h"

#include "platform/device_path.h"
#include "platform/file.h"
#include "update_client/download/update_index.h"
#include "update_client/download/zip.h"
#include "update_client/http/http_client.h"
#include "update_client/transport/scanner.h"

namespace {

constexpr char16_t kArchiveFileName[] = u"\\Download.zip";

bool IsUsbDriveOnRootBus(EFI_HANDLE volume) {
  const std::vector<const DevicePathNode*> nodes = NodesOf(DevicePathOf(volume));
  if (!nodes.empty()) DebugPrint("PartitionDevicePath->Type = %x\n", nodes[0]->Type);
  return nodes.size() >= 3 && NodeAs<ACPI_HID_DEVICE_PATH>(nodes[0]) &&
         NodeAs<PCI_DEVICE_PATH>(nodes[1]) && NodeAs<USB_DEVICE_PATH>(nodes[2]);
}

}  // namespace

EFI_STATUS FetchIndex(HTTPptr& instance, std::string_view host, std::string_view path) {
  instance.IdexDataptr.clear();
  PoolBuffer body;
  const EFI_STATUS status = HTTP_GET(instance.session, host, path,
                                     {"GET_Idx Status = %r\n", "HTTP_GET cmd fail\n"}, body);
  DebugPrint("HTTP_RecieveFile end, Status = %r\ncontentBufferSize = %d\n", status, body.size());
  if (EFI_ERROR(status)) return status;

  instance.IdexDataptr = AnalyzeIdx(AsText(body.bytes()));
  if (instance.IdexDataptr.empty()) DebugPrint("Update index refused: it lists no release\n");
  if (!instance.IdexDataptr.empty()) {
    const IdexData& newest = instance.IdexDataptr.front();
    // The index names no module.
    DebugPrint("Final (HTTPptr->IdexDataptr)->Module_name = %s\n", u"");
    DebugPrint("Final (HTTPptr->IdexDataptr)->Version = %04d\n", newest.Version);
    DebugPrint("Final (HTTPptr->IdexDataptr)->ROMPath = %s\n", newest.ROMPath);
    DebugPrint("Final (HTTPptr->IdexDataptr)->Name = %s\n", newest.Name);
  }
  return status;
}

EFI_STATUS FetchArchive(HTTPptr& instance, std::string_view host, std::string_view path) {
  instance.image = {};
  const EFI_STATUS status = HTTP_GET(instance.session, host, path,
                                     {nullptr, "HTTP_GET File cmd Fail\n"}, instance.archive);
  if (LogFailure(status, "HTTP_RecieveFile Fail\n")) {
    instance.archive = {};
    return status;
  }
  DebugPrint("HTTPptr->zipRomSize = %d\n", instance.archive.size());
  return status;
}

EFI_STATUS UnzipArchive(HTTPptr& instance) {
  const EFI_STATUS status =
      UnzipFirstEntry(instance.archive.bytes(), instance.outFileName, instance.image);
  instance.archive = {};
  DebugPrint("gStg2BackupFileNames1[0].FileName = %s\n*Rom = %x\n*RomSize = %d\n",
             EFI_ERROR(status) ? kArchiveFileName : instance.outFileName.c_str(),
             reinterpret_cast<uintptr_t>(instance.image.data()), instance.image.size());
  LogFailure(status, "File Unzip fail, Status = %r\n");
  return status;
}

void CopyDownloadToUsb(const HTTPptr& instance, bool unzipped) {
  const char16_t* name = unzipped ? instance.outFileName.c_str() : kArchiveFileName;
  const ConstByteSpan content = (unzipped ? instance.image : instance.archive).bytes();
  DebugPrint("CopyFileToUSB\ngStg2BackupFileNames1[0].FileName = %s\n", name);
  for (EFI_HANDLE volume : LocateHandles<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (!IsUsbDriveOnRootBus(volume)) continue;
    DebugPrint("Write File Status = %r\n",
               WriteWholeFile(ScopedFile::OpenVolume(volume), name, content));
  }
}
