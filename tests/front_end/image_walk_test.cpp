// Finding the flash driver in images that are sound, odd or hostile.

#include "front_end/flash/image_walk.h"

#include <gtest/gtest.h>
#include <lzma.h>

#include <random>

#include "platform/protocol.h"
#include "platform/protocols/image_flash.h"
#include "platform/uefi/firmware_volume.h"
#include "simulator/firmware.h"
#include "support/byte_writer.h"

namespace {

constexpr EFI_GUID kOtherFile = "11111111-2222-3333-4444-555555555555"_guid;
constexpr size_t kVolumeHeaderSize = 72;
// The 24-bit size lies 20 bytes into a file header, here that of the volume's first file: 72 + 20
// = 92.
constexpr size_t kFileSizeOffset = kVolumeHeaderSize + 20;
constexpr size_t kSectionSizeOffset = kVolumeHeaderSize + 24;

const Bytes kCode = {'M', 'Z', 1, 2, 3};

// Pads in front of a part, never after the last one. The unsigned negation gives the distance to
// the next multiple when the alignment is a power of two: 5 bytes at alignment 4 get -5 % 4 = 3
// bytes of 0xFF. Alignment 1 adds none.
Bytes Join(std::initializer_list<Bytes> parts, size_t alignment) {
  ByteWriter out;
  for (const Bytes& part : parts) out.Fill(-out.size() % alignment, 0xFF).Append(part);
  return out.Take();
}

// Size and type share one little-endian word, and the size counts the 4 header bytes: the 5 bytes
// of kCode give 9.
Bytes Section(uint8_t type, const Bytes& data) {
  return ByteWriter().Le32((4 + data.size()) | type << 24).Append(data).Take();
}

// All ones in the 24-bit size send the reader to the 32-bit size behind it, which counts 8 header
// bytes.
Bytes LargeSection(uint8_t type, const Bytes& data) {
  return ByteWriter().Le32(0xFFFFFF | type << 24).Le32(8 + data.size()).Append(data).Take();
}

// The uncompressed length is left at 0 although the walk is expected to open such sections, so it
// cannot depend on that field.
Bytes Packed(uint8_t method, const Bytes& data) {
  return Section(EFI_SECTION_COMPRESSION, ByteWriter().Le32(0).U8(method).Append(data).Take());
}

Bytes Guided(const EFI_GUID& kind, const Bytes& data) {
  return Section(EFI_SECTION_GUID_DEFINED,
                 ByteWriter().Write(kind).Le16(24).Le16(0).Append(data).Take());
}

// The encoder writes the size in its header as unknown, so the real size, or a false one, is put
// over it at offset 5, behind a property byte and the 4-byte dictionary size. One call has to
// finish the stream, hence the 256 spare bytes for input that does not shrink.
Bytes Lzma(const Bytes& data, std::optional<uint32_t> claimed_size = {}) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 0);
  lzma_stream stream = LZMA_STREAM_INIT;
  EXPECT_EQ(lzma_alone_encoder(&stream, &options), LZMA_OK);
  Bytes out(data.size() + 256);
  stream.next_in = data.data();
  stream.avail_in = data.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  EXPECT_EQ(lzma_code(&stream, LZMA_FINISH), LZMA_STREAM_END);
  out.resize(stream.total_out);
  lzma_end(&stream);
  CopyInto(std::span(out).subspan(5), BytesOf(uint64_t{claimed_size.value_or(data.size())}));
  return Packed(2, out);
}

Bytes File(const EFI_GUID& name, uint8_t type, const Bytes& data, uint8_t state = 0xF8) {
  const EFI_FFS_FILE_HEADER header = {
      .Name = name, .Type = type, .Size = static_cast<uint32_t>(24 + data.size()), .State = state};
  return ByteWriter().Write(header).Append(data).Take();
}

Bytes LargeFile(const EFI_GUID& name, const Bytes& data) {
  const EFI_FFS_FILE_HEADER header = {
      .Name = name, .Type = EFI_FV_FILETYPE_DRIVER, .Attributes = FFS_ATTRIB_LARGE_FILE};
  return ByteWriter().Write(header).Le64(32 + data.size()).Append(data).Take();
}

// The length is rounded up to a multiple of 4096 and the rest filled with 0xFF like erased flash,
// so a volume without files is 4096 bytes long and has free space behind its header.
Bytes Volume(std::initializer_list<Bytes> files) {
  const Bytes body = Join(files, kFirmwareFileAlignment);
  const EFI_FIRMWARE_VOLUME_HEADER header = {
      .FvLength = AlignUp(kVolumeHeaderSize + body.size(), 4096),
      .Signature = EFI_FVH_SIGNATURE,
      .HeaderLength = kVolumeHeaderSize};
  ByteWriter out;
  out.Write(header).Fill(kVolumeHeaderSize - sizeof(header)).Append(body);
  return out.Fill(header.FvLength - out.size(), 0xFF).Take();
}

Bytes Code() { return Section(EFI_SECTION_PE32, kCode); }

Bytes Driver(std::initializer_list<Bytes> sections) {
  return File(kFlashDriverFile, EFI_FV_FILETYPE_DRIVER, Join(sections, kFirmwareSectionAlignment));
}

Bytes ImageOf(std::initializer_list<Bytes> sections) { return Volume({Driver(sections)}); }

Bytes Nested(const Bytes& volume) {
  return Volume({File(kOtherFile, EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE,
                      Lzma(Section(EFI_SECTION_FIRMWARE_VOLUME_IMAGE, volume)))});
}

Bytes Patched(Bytes image, size_t offset, const Bytes& patch) {
  CopyInto(std::span(image).subspan(offset), patch);
  return image;
}

Bytes Repeated(int times, Bytes (*wrap)(const Bytes&), Bytes inner) {
  while (times-- > 0) inner = wrap(inner);
  return inner;
}

// Stand-ins whose "packed" data is the content itself.
EFI_STATUS EFIAPI GetStoredSize(EFI_DECOMPRESS_PROTOCOL*, const void*, uint32_t size,
                                uint32_t* out_size, uint32_t* scratch_size) {
  *out_size = *scratch_size = size;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CopyStored(EFI_DECOMPRESS_PROTOCOL*, const void* in, uint32_t size, void* out,
                             uint32_t, void*, uint32_t) {
  std::memcpy(out, in, size);
  return EFI_SUCCESS;
}

// Hands out a pool copy of what follows the 24 header bytes that Guided writes, because the
// content belongs to the caller, who frees it.
EFI_STATUS EFIAPI ExtractStored(const EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void* section,
                                void** content, size_t* size, uint32_t*) {
  *size = static_cast<const EFI_COMMON_SECTION_HEADER*>(section)->Size - 24;
  *content = AllocateCopyPool({static_cast<const uint8_t*>(section) + 24, *size});
  return EFI_SUCCESS;
}

class ImageWalkTest : public testing::Test {
 protected:
  // The three GUIDs stand for different cases: a kind of section whose protocol is installed, a
  // kind whose protocol is not, and a GUID that has the protocol but is no kind of section.
  static constexpr EFI_GUID kOpenable = kGuidedSectionKinds[0];
  static constexpr EFI_GUID kUnopenable = kGuidedSectionKinds[1];
  static constexpr EFI_GUID kNoSectionKind = kOtherFile;

  ImageWalkTest() {
    InstallProtocol(decompressor_handle_, &decompressor_);
    InstallProtocol(extractor_handle_, &extractor_, kOpenable);
    InstallProtocol(extractor_handle_, &extractor_, kNoSectionKind);
  }

  // Any status other than success or not found fails the test here, whatever result the caller
  // expects. True also needs the exact bytes of kCode, so finding a wrong section does not count.
  static bool FindsTheCode(const Bytes& image) {
    ImageWalk walk;
    ImageWalk::Section found;
    const EFI_STATUS status =
        walk.FindSectionInImage(image, &kFlashDriverFile, EFI_SECTION_PE32, found);
    EXPECT_TRUE(status == EFI_SUCCESS || status == EFI_NOT_FOUND);
    return status == EFI_SUCCESS && CopyBytes(found.data) == kCode;
  }

  sim::Firmware firmware_;
  EFI_DECOMPRESS_PROTOCOL decompressor_ = {GetStoredSize, CopyStored};
  EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL extractor_ = {ExtractStored};
  EFI_HANDLE decompressor_handle_ = nullptr;
  EFI_HANDLE extractor_handle_ = nullptr;
};

TEST_F(ImageWalkTest, FindsTheDriverWhereverAnImageMayKeepIt) {
  // Five bytes long, so the next section starts behind padding, and a walk that did not round up
  // would read that padding as a header.
  const Bytes odd = Section(EFI_SECTION_RAW, {1});
  const std::pair<const char*, Bytes> cases[] = {
      {"behind a gap", Join({Bytes(8192), ImageOf({Code()})}, 1)},
      {"in the second volume", Join({Volume({}), ImageOf({Code()})}, 1)},
      {"behind odd sizes", Volume({File(kOtherFile, 1, {1}), Driver({odd, Code()})})},
      {"in and behind large headers",
       Volume({LargeFile(kOtherFile, odd),
               LargeFile(kFlashDriverFile, Join({LargeSection(EFI_SECTION_RAW, {1}),
                                                 LargeSection(EFI_SECTION_PE32, kCode)},
                                                4))})},
      {"stored", ImageOf({Packed(0, Code())})},
      {"compressed", ImageOf({Packed(1, Code())})},
      {"in a guided section", ImageOf({Guided(kOpenable, Code())})},
      {"in LZMA in a nested volume", Nested(ImageOf({Lzma(Code())}))},
      {"behind what cannot be opened",
       ImageOf({Guided(kUnopenable, {}), Packed(2, Bytes(40, 0xFF)), Packed(2, {1}), Code()})},
  };
  for (const auto& [name, image] : cases) EXPECT_TRUE(FindsTheCode(image)) << name;
}

TEST_F(ImageWalkTest, FindsNothingInImagesThatAreBrokenOrHostile) {
  // Sound by itself, so each patched copy fails for its one change. The volume is 4096 bytes long;
  // offset 32 holds its length and 52 the offset of its extended header. A file size of {0, 0, 1}
  // means 65536, far past the end, and a section size of 10 is one more than the 9 bytes its file
  // has.
  const Bytes good = ImageOf({Code()});
  const std::pair<const char*, Bytes> cases[] = {
      {"empty", {}},
      {"cut inside the header", Bytes(good.begin(), good.begin() + 44)},
      {"cut inside the volume", Bytes(good.begin(), good.end() - 1)},
      {"off a 4 KB boundary", Join({Bytes(8), good}, 1)},
      {"a volume of no length", Patched(good, 32, Bytes(8))},
      {"an extended header outside", Patched(good, 52, {0xFF, 0xFF})},
      {"a file of no size", Patched(good, kFileSizeOffset, Bytes(3))},
      {"a file beyond its volume", Patched(good, kFileSizeOffset, {0, 0, 1})},
      {"a section of no size", Patched(good, kSectionSizeOffset, Bytes(3))},
      {"a section beyond its file", Patched(good, kSectionSizeOffset, {10})},
      {"behind an erased file", Volume({File(kOtherFile, 2, {}, 0xFF), Driver({Code()})})},
      {"a raw file", Volume({File(kFlashDriverFile, EFI_FV_FILETYPE_RAW, Code())})},
      {"no sections", ImageOf({})},
      {"behind an opened guided section", ImageOf({Guided(kOpenable, Bytes(4)), Code()})},
      {"a protocol that opens no sections", ImageOf({Guided(kNoSectionKind, Code())})},
      {"gigabytes claimed", ImageOf({Lzma(Code(), 0xFFFFFFFF)})},
      {"more claimed than packed", ImageOf({Lzma(Code(), 4096)})},
      {"endless sections", ImageOf({Repeated(
                               200, [](const Bytes& inner) { return Packed(0, inner); }, Code())})},
      {"endless volumes", Repeated(20, Nested, good)},
  };
  for (const auto& [name, image] : cases) EXPECT_FALSE(FindsTheCode(image)) << name;
}

TEST_F(ImageWalkTest, OpensNoCompressionSectionWithoutTheDecompressProtocol) {
  UninstallProtocol(decompressor_handle_, &decompressor_);
  EXPECT_FALSE(FindsTheCode(ImageOf({Lzma(Code())})));
}

TEST_F(ImageWalkTest, StaysInsideAnImageWhateverItsBytes) {
  const Bytes sound = ImageOf({Packed(0, Guided(kUnopenable, {})), Packed(1, Lzma(Code()))});
  std::mt19937 random(1);
  for (int round = 0; round < 500; ++round) {
    Bytes image = sound;
    // Offsets 32 to 181 run from the volume's length field through the file header and into its
    // sections. The fixed seed makes a failing round repeatable.
    for (int i = 0; i < 2; ++i) image[32 + random() % 150] = random();
    // The result is dropped, as some changes leave the driver within reach and others do not. What
    // counts is that the walk comes back, and with one of the two statuses checked inside.
    FindsTheCode(image);
  }
}

}  // namespace
