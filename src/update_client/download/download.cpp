#include "update_client/download/download.h"

#include "platform/usb_copy.h"
#include "update_client/download/update_index.h"
#include "update_client/download/zip.h"
#include "update_client/http/http_client.h"
#include "update_client/transport/scanner.h"

namespace {

constexpr char16_t kArchiveFileName[] = u"\\Download.zip";

}  // namespace

EFI_STATUS FetchIndex(HttpInstance& instance, std::string_view host, std::string_view path) {
  instance.SetIndex({});
  PoolBuffer body;
  const EFI_STATUS status = HTTP_GET(instance.session, host, path,
                                     {"GET_Idx Status = %r\n", "HTTP_GET cmd fail\n"}, body);
  DebugPrint("HTTP_RecieveFile end, Status = %r\ncontentBufferSize = %d\n", status, body.size());
  if (EFI_ERROR(status)) return status;

  instance.SetIndex(AnalyzeIdx(AsText(body.bytes())));
  if (instance.IdexCount == 0) {
    DebugPrint("Update index refused: it lists no release\n");
    return status;
  }
  const IdexData& newest = instance.IdexDataptr[0];
  // The index names no module.
  DebugPrint("Final (HTTPptr->IdexDataptr)->Module_name = %s\n", u"");
  DebugPrint("Final (HTTPptr->IdexDataptr)->Version = %04d\n", uint64_t{newest.Version});
  DebugPrint("Final (HTTPptr->IdexDataptr)->ROMPath = %s\n", ViewOf(newest.ROMPath));
  DebugPrint("Final (HTTPptr->IdexDataptr)->Name = %s\n", ViewOf(newest.Name));
  return status;
}

EFI_STATUS FetchArchive(HttpInstance& instance, std::string_view host, std::string_view path) {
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

EFI_STATUS UnzipArchive(HttpInstance& instance) {
  std::u16string name;
  const EFI_STATUS status = UnzipFirstEntry(instance.archive.bytes(), name, instance.image);
  instance.archive = {};
  if (!EFI_ERROR(status)) {
    const size_t length = std::min(name.size(), HTTPptr::kLongestFileName);
    std::fill(std::copy_n(name.begin(), length, instance.outFileName),
              std::end(instance.outFileName), u'\0');
  }
  DebugPrint("gStg2BackupFileNames1[0].FileName = %s\n*Rom = %x\n*RomSize = %d\n",
             EFI_ERROR(status) ? kArchiveFileName : instance.outFileName,
             reinterpret_cast<uintptr_t>(instance.image.data()), instance.image.size());
  LogFailure(status, "File Unzip fail, Status = %r\n");
  return status;
}

void CopyDownloadToUsb(const HttpInstance& instance, bool unzipped) {
  const char16_t* name = unzipped ? +instance.outFileName : kArchiveFileName;
  const ConstByteSpan content = (unzipped ? instance.image : instance.archive).bytes();
  DebugPrint("CopyFileToUSB\ngStg2BackupFileNames1[0].FileName = %s\n", name);
  CopyToUsbDrives(
      name, content,
      {.written = "Write File Status = %r\n", .volume_type = "PartitionDevicePath->Type = %x\n"});
}
