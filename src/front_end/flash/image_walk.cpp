#include "front_end/flash/image_walk.h"

#include <lzma.h>

#include <algorithm>
#include <optional>

#include "platform/protocol.h"
#include "platform/uefi/firmware_volume.h"
#include "support/byte_reader.h"

namespace {

constexpr size_t kVolumeAlignment = 4096;
constexpr int kDeepestNesting = 16;
constexpr size_t kMostUnpackedBytes = 128 << 20;

constexpr uint8_t kErasedFileState = 0xFF;
constexpr uint32_t kLargeSectionMark = 0xFFFFFF;

enum class Compression : uint8_t { kNone = 0, kStandard = 1 };  // Any other is LZMA.

struct [[gnu::packed]] LzmaHeader {
  uint8_t properties[5];
  uint32_t size;
  uint32_t size_high;
};
static_assert(sizeof(LzmaHeader) == 13);

// What follows `size` bytes and their padding.
ConstByteSpan Behind(ConstByteSpan bytes, uint64_t size, size_t alignment) {
  return bytes.subspan(std::min<uint64_t>(AlignUp(size, alignment), bytes.size()));
}

std::optional<uint64_t> FirstFileOffset(ConstByteSpan volume) {
  ByteReader in(volume);
  const auto header = in.Read<EFI_FIRMWARE_VOLUME_HEADER>();
  uint64_t offset = header.HeaderLength;
  if (header.ExtHeaderOffset != 0) {
    in.Seek(header.ExtHeaderOffset);
    offset =
        uint64_t{header.ExtHeaderOffset} + in.Read<EFI_FIRMWARE_VOLUME_EXT_HEADER>().ExtHeaderSize;
  }
  if (!in.ok() || offset < sizeof(header)) return std::nullopt;
  return offset;
}

// The two take the first entry off a list; nothing at its end, and for one that does not fit.
std::optional<ImageWalk::File> TakeFile(ConstByteSpan& files, EFI_GUID& name) {
  ByteReader in(files);
  const auto header = in.Read<EFI_FFS_FILE_HEADER>();
  const uint64_t size = header.Attributes & FFS_ATTRIB_LARGE_FILE ? in.Le64() : header.Size;
  if (header.State == kErasedFileState || size < in.position()) return std::nullopt;
  const ConstByteSpan data = in.Bytes(size - in.position());
  if (!in.ok()) return std::nullopt;
  name = header.Name;
  files = Behind(files, size, kFirmwareFileAlignment);
  return ImageWalk::File{header.Type, data};
}

std::optional<ImageWalk::Section> TakeSection(ConstByteSpan& sections) {
  ByteReader in(sections);
  const auto header = in.Read<EFI_COMMON_SECTION_HEADER>();
  const size_t size = header.Size == kLargeSectionMark ? in.Le32() : header.Size;
  if (size < in.position()) return std::nullopt;
  const ConstByteSpan data = in.Bytes(size - in.position());
  if (!in.ok()) return std::nullopt;
  const ImageWalk::Section section = {static_cast<uint8_t>(header.Type), sections.first(size),
                                      data};
  sections = Behind(sections, size, kFirmwareSectionAlignment);
  return section;
}

// The stream need not have an end marker: it is done when `out` is full.
bool DecodeLzma(const LzmaHeader& header, ConstByteSpan in, ByteSpan out) {
  lzma_filter filters[] = {{.id = LZMA_FILTER_LZMA1}, {.id = LZMA_VLI_UNKNOWN}};
  if (lzma_properties_decode(filters, nullptr, header.properties, sizeof(header.properties)) !=
      LZMA_OK) {
    return false;
  }
  // The header may ask for gigabytes, but no match reaches back further than the output is long.
  auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
  options->dict_size = std::min<size_t>(options->dict_size, out.size());

  lzma_stream stream = LZMA_STREAM_INIT;
  lzma_ret result = lzma_raw_decoder(&stream, filters);
  std::free(options);
  stream.next_in = in.data();
  stream.avail_in = in.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  while (result == LZMA_OK && stream.avail_out != 0) result = lzma_code(&stream, LZMA_RUN);
  lzma_end(&stream);
  return stream.avail_out == 0;
}

}  // namespace

// One level further into the image.
class ImageWalk::Descent {
 public:
  explicit Descent(ImageWalk& walk) : depth_(++walk.depth_) {}
  ~Descent() { --depth_; }

  bool too_deep() const { return depth_ > kDeepestNesting; }

 private:
  int& depth_;
};

EFI_STATUS ImageWalk::FindFfsFileInImage(ConstByteSpan image, const EFI_GUID& name, File& file) {
  const Descent descent(*this);
  if (descent.too_deep()) return EFI_NOT_FOUND;
  while (image.size() >= sizeof(EFI_FIRMWARE_VOLUME_HEADER)) {
    const auto header = ByteReader(image).Read<EFI_FIRMWARE_VOLUME_HEADER>();
    if (header.Signature != EFI_FVH_SIGNATURE) {
      image = Behind(image, kVolumeAlignment, 1);
      continue;
    }
    if (header.FvLength < sizeof(header) || header.FvLength > image.size()) break;
    if (!EFI_ERROR(FindInVolume(image.first(header.FvLength), name, file))) return EFI_SUCCESS;
    image = image.subspan(header.FvLength);
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ImageWalk::FindInVolume(ConstByteSpan volume, const EFI_GUID& name, File& file) {
  const std::optional<uint64_t> first = FirstFileOffset(volume);
  if (!first) return EFI_NOT_FOUND;
  ConstByteSpan files = Behind(volume, *first, kFirmwareFileAlignment);
  EFI_GUID next_name;
  while (const std::optional<File> next = TakeFile(files, next_name)) {
    if (next_name == name) {
      file = *next;
      return EFI_SUCCESS;
    }
    Section inner;
    if (next->type == EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE &&
        !EFI_ERROR(FindInSections(next->data, EFI_SECTION_FIRMWARE_VOLUME_IMAGE, inner)) &&
        !EFI_ERROR(FindFfsFileInImage(inner.data, name, file))) {
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ImageWalk::FindSectionInImage(ConstByteSpan image, const EFI_GUID* name, uint8_t type,
                                         Section& section) {
  if (!name) return FindInSections(image, type, section);
  File file;
  if (const EFI_STATUS status = FindFfsFileInImage(image, *name, file); EFI_ERROR(status)) {
    return status;
  }
  if (file.type == EFI_FV_FILETYPE_RAW || file.type == EFI_FV_FILETYPE_FFS_PAD) {
    return EFI_NOT_FOUND;
  }
  return FindInSections(file.data, type, section);
}

EFI_STATUS ImageWalk::FindInSections(ConstByteSpan sections, uint8_t type, Section& section) {
  const Descent descent(*this);
  if (descent.too_deep()) return EFI_NOT_FOUND;
  while (const std::optional<Section> next = TakeSection(sections)) {
    if (next->type == type) {
      section = *next;
      return EFI_SUCCESS;
    }
    ConstByteSpan content;
    if (next->type == EFI_SECTION_GUID_DEFINED && ExtractGuidedSection(*next, content)) {
      return FindInSections(content, type, section);
    }
    if (next->type == EFI_SECTION_COMPRESSION &&
        !EFI_ERROR(ExtractCompressedSection(*next, type, section))) {
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS ImageWalk::ExtractCompressedSection(const Section& packed, uint8_t type,
                                               Section& section) {
  if (!LocateProtocol<EFI_DECOMPRESS_PROTOCOL>()) return EFI_NOT_FOUND;
  ByteReader in(packed.data);
  in.Skip(sizeof(uint32_t));  // The unpacked size, which the packed data states again.
  const auto compression = in.Read<Compression>();
  ConstByteSpan content = in.Rest();
  if (!in.ok()) return EFI_NOT_FOUND;

  EFI_STATUS status = EFI_SUCCESS;
  if (compression == Compression::kStandard) {
    status = DecompressStandard(content, content);
  } else if (compression != Compression::kNone) {
    status = DecompressLzma(content, content);
  }
  return EFI_ERROR(status) ? status : FindInSections(content, type, section);
}

bool ImageWalk::ExtractGuidedSection(const Section& packed, ConstByteSpan& content) {
  ByteReader in(packed.data);
  const EFI_GUID kind = in.Guid();
  const uint16_t data_offset = in.Le16();
  in.Skip(sizeof(uint16_t));  // The attributes.
  if (!in.ok() || data_offset > packed.whole.size()) return false;
  // The image has not been verified yet, and must not get to call any protocol that it names.
  if (std::find(std::begin(kGuidedSectionKinds), std::end(kGuidedSectionKinds), kind) ==
      std::end(kGuidedSectionKinds)) {
    return false;
  }
  auto* extractor = LocateProtocol<EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL>(kind);
  void* block = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  if (!extractor || unpacked_size_ >= kMostUnpackedBytes ||
      EFI_ERROR(extractor->ExtractSection(extractor, packed.whole.data(), &block, &size,
                                          &authentication))) {
    return false;
  }
  buffers_.emplace_back(block);
  unpacked_size_ += size;
  content = {static_cast<const uint8_t*>(block), size};
  return true;
}

EFI_STATUS ImageWalk::DecompressStandard(ConstByteSpan data, ConstByteSpan& content) {
  auto* decompressor = LocateProtocol<EFI_DECOMPRESS_PROTOCOL>();
  uint32_t size = 0;
  uint32_t scratch_size = 0;
  const EFI_STATUS status =
      decompressor->GetInfo(decompressor, data.data(), data.size(), &size, &scratch_size);
  if (EFI_ERROR(status)) return status;
  const ByteSpan out = NewBuffer(size);
  PoolBuffer scratch;
  if (out.empty() || !scratch.Allocate(scratch_size)) return EFI_OUT_OF_RESOURCES;
  content = out;
  return decompressor->Decompress(decompressor, data.data(), data.size(), out.data(), size,
                                  scratch.data(), scratch_size);
}

EFI_STATUS ImageWalk::DecompressLzma(ConstByteSpan data, ConstByteSpan& content) {
  if (data.size() <= sizeof(LzmaHeader)) return EFI_INVALID_PARAMETER;
  ByteReader in(data);
  const auto header = in.Read<LzmaHeader>();
  const ByteSpan out = NewBuffer(header.size);
  if (out.empty()) return EFI_OUT_OF_RESOURCES;
  content = out;
  return DecodeLzma(header, in.Rest(), out) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}

ByteSpan ImageWalk::NewBuffer(size_t size) {
  if (size == 0 || unpacked_size_ + size > kMostUnpackedBytes) return {};
  auto* block = static_cast<uint8_t*>(AllocateZeroPool(size));
  if (!block) return {};
  buffers_.emplace_back(block);
  unpacked_size_ += size;
  return {block, size};
}
