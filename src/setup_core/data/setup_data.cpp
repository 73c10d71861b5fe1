#include "setup_core/data/setup_data.h"

#include <optional>
#include <utility>

#include "platform/device_path.h"
#include "platform/firmware_file.h"
#include "platform/pool.h"
#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/image.h"
#include "setup_core/data/tables.h"
#include "support/byte_reader.h"

SETUP_DATA_HEADER* gSetupData;
ENGINE_PROPERTIES* gEngineProperties;
OFFSET_TABLE* gSetupDataPageList;
uint8_t* gSetupDataControls;
OFFSET_TABLE* gSetupDataVariableList;
OFFSET_TABLE* gSetupDataFormSets;
std::span<const FORM_PACKAGE_LENGTH> gFormPackageLengths;
OFFSET_TABLE* gSetupVarStoreTable;

namespace {

constexpr EFI_GUID kSetupDataGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

bool HoldsTable(ConstByteSpan blob, uint32_t offset) {
  ByteReader in(blob);
  in.Seek(offset);
  in.Skip(in.Le32() * sizeof(uint32_t));
  return in.ok();
}

bool HasSoundHeader(ConstByteSpan blob) {
  ByteReader in(blob);
  const auto header = in.Read<SETUP_DATA_HEADER>();
  return in.ok() && header.properties_offset + sizeof(ENGINE_PROPERTIES) <= blob.size() &&
         header.control_block_offset + sizeof(CONTROL_RECORD) <= blob.size() &&
         header.package_lengths_offset <= header.var_store_table_offset &&
         HoldsTable(blob, header.page_table_offset) &&
         HoldsTable(blob, header.variable_table_offset) &&
         HoldsTable(blob, header.var_store_table_offset) &&
         HoldsTable(blob, header.form_set_table_offset);
}

template <typename T>
T* InBlob(uint32_t offset) {
  return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(gSetupData) + offset);
}

// Keeps the blob that follows the GUID of a section, which the pool block `owner` holds.
EFI_STATUS TakeSetupData(PoolPtr<uint8_t> owner, size_t size) {
  ByteReader in({owner.get(), size});
  if (in.Guid() != kSetupDataGuid) return EFI_NOT_FOUND;
  if (!HasSoundHeader(in.Rest())) return EFI_VOLUME_CORRUPTED;
  gSetupData = reinterpret_cast<SETUP_DATA_HEADER*>(owner.release() + sizeof(EFI_GUID));
  return EFI_SUCCESS;
}

// Only the blob is copied. Through the volume's protocol the firmware would keep the whole file,
// the driver's image with it, until the operating system takes over.
std::optional<EFI_STATUS> LoadFromMappedVolume(EFI_HANDLE volume, const EFI_GUID& file) {
  const auto mapped = MappedFirmwareVolume(volume);
  const auto sections = mapped ? FirmwareFileIn(*mapped, file) : std::nullopt;
  if (!sections) return std::nullopt;
  for (size_t instance = 0;; ++instance) {
    const auto section = FirmwareSectionIn(*sections, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance);
    if (!section) return EFI_NOT_FOUND;
    PoolPtr<uint8_t> copy(static_cast<uint8_t*>(AllocateCopyPool(*section)));
    if (!copy) return EFI_OUT_OF_RESOURCES;
    const EFI_STATUS status = TakeSetupData(std::move(copy), section->size());
    if (status != EFI_NOT_FOUND) return status;
  }
}

}  // namespace

EFI_STATUS LoadSetupData(EFI_HANDLE image) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  if (!loaded) return EFI_UNSUPPORTED;
  auto* volume = HandleProtocol<EFI_FIRMWARE_VOLUME2_PROTOCOL>(loaded->DeviceHandle);
  const auto* file = FindNode<MEDIA_FW_VOL_FILEPATH_DEVICE_PATH>(loaded->FilePath);
  if (!volume || !file) return EFI_UNSUPPORTED;
  if (const auto status = LoadFromMappedVolume(loaded->DeviceHandle, file->FvFileName)) {
    return *status;
  }

  for (size_t instance = 0;; ++instance) {
    void* buffer = nullptr;
    size_t size = 0;
    uint32_t authentication;
    const EFI_STATUS status =
        volume->ReadSection(volume, &file->FvFileName, EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance,
                            &buffer, &size, &authentication);
    if (EFI_ERROR(status)) return status;
    const EFI_STATUS taken = TakeSetupData(PoolPtr<uint8_t>(static_cast<uint8_t*>(buffer)), size);
    if (taken != EFI_NOT_FOUND) return taken;
  }
}

void ParseSetupDataHeader() {
  const SETUP_DATA_HEADER& header = *gSetupData;
  gEngineProperties = InBlob<ENGINE_PROPERTIES>(header.properties_offset);
  gSetupDataPageList = InBlob<OFFSET_TABLE>(header.page_table_offset);
  gSetupDataControls = InBlob<uint8_t>(header.control_block_offset);
  gSetupDataVariableList = InBlob<OFFSET_TABLE>(header.variable_table_offset);
  gSetupDataFormSets = InBlob<OFFSET_TABLE>(header.form_set_table_offset);
  gSetupVarStoreTable = InBlob<OFFSET_TABLE>(header.var_store_table_offset);
  gFormPackageLengths = {InBlob<FORM_PACKAGE_LENGTH>(header.package_lengths_offset),
                         (header.var_store_table_offset - header.package_lengths_offset) /
                             sizeof(FORM_PACKAGE_LENGTH)};
  UsePrebuiltTables();
  gPageData = InBlob<uint8_t>(0);
}

void UsePrebuiltTables() {
  gPageList = gSetupDataPageList;
  gPageData = nullptr;
  gControlData = gSetupDataControls;
  gVariableList = gSetupDataVariableList;
  gFormSetTable = gSetupDataFormSets;
}

RecordRange<PAGE_RECORD> PrebuiltPages() { return {gSetupData, gSetupDataPageList}; }

const FORM_SET_ID* PrebuiltFormSetOf(const PAGE_RECORD& page) {
  return RecordRange<FORM_SET_ID>(gSetupDataFormSets, gSetupDataFormSets).find(page.form_set_index);
}

bool HasPrebuiltPages(const EFI_GUID& form_set) {
  for (const PAGE_RECORD& page : PrebuiltPages()) {
    const FORM_SET_ID* id = PrebuiltFormSetOf(page);
    if (id && id->guid == form_set) return true;
  }
  return false;
}
