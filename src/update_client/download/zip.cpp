#include "update_client/download/zip.h"

#include <zlib.h>

#include "platform/debug.h"
#include "support/byte_reader.h"
#include "update_client/protocols.h"
#include "update_client/transport/scanner.h"

namespace {

struct [[gnu::packed]] LocalFileHeader {
  uint32_t signature;
  uint16_t version;
  uint16_t flags;
  uint16_t method;
  uint32_t modified;
  uint32_t crc;
  uint32_t compressed_size;
  uint32_t size;
  uint16_t name_length;
  uint16_t extra_length;
};
static_assert(sizeof(LocalFileHeader) == 30);

constexpr uint16_t kEncrypted = 1 << 0;
constexpr uint16_t kHasDataDescriptor = 1 << 3;
constexpr uint32_t kZip64Size = UINT32_MAX;

// No DEFLATE stream expands further.
constexpr uint64_t kBestRatio = 1032;

// The server chooses the name, and a file of that name is written to every USB drive.
bool IsPlainFileName(std::string_view name) {
  const auto is_control = [](unsigned char c) { return c < ' ' || c == '\x7F'; };
  return name.size() <= HTTPptr::kLongestFileName &&
         name.find_first_not_of(". ") != std::string_view::npos &&
         name.find_first_of("\\/:") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), is_control);
}

// Null for an entry that this can read: deflated, with its sizes in the local header.
const char* ObjectionToEntry(const LocalFileHeader& header) {
  if (header.compressed_size == kZip64Size || header.size == kZip64Size)
    return "its sizes are in a ZIP64 record";
  if (header.method != Z_DEFLATED) return "it is not deflated";
  if (header.flags & kEncrypted) return "it is encrypted";
  if (header.flags & kHasDataDescriptor) return "its sizes are in a data descriptor";
  return nullptr;
}

// How many bytes came out. Whether they are right is left to the CRC.
size_t Inflate(ConstByteSpan compressed, ByteSpan output) {
  z_stream stream{.next_in = const_cast<uint8_t*>(compressed.data()),
                  .avail_in = static_cast<uInt>(compressed.size()),
                  .next_out = output.data(),
                  .avail_out = static_cast<uInt>(output.size())};
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return 0;
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return stream.total_out;
}

EFI_STATUS CheckCrc(ConstByteSpan content, uint32_t expected) {
  uint32_t crc = 0;
  if (!content.empty()) gBS->CalculateCrc32(content.data(), content.size(), &crc);
  if (crc != expected) {
    DebugPrint("Check CRC32 error: %x != %x\n", expected, crc);
    return EFI_CRC_ERROR;
  }
  DebugPrint("Check CRC32 ok!!\n");
  if (!content.empty()) return EFI_SUCCESS;
  DebugPrint("ZIP entry refused: it is empty\n");
  return EFI_VOLUME_CORRUPTED;
}

// Its first bytes, and those at 16, which show what kind of image came out.
void LogOutput(ConstByteSpan output) {
  constexpr size_t kSecondWord = 16;
  ByteReader in(output);
  const uint64_t first = in.Le64();
  in.Skip(kSecondWord - sizeof(first));
  const uint64_t second = in.Le64();
  DebugPrint("Unzip ROM2 \nUnzip outputBuffer = %lx, 10h = %lx\n", first, second);
  DebugPrint("Unzip outputBufferSize = %x, HTTPptr->RomSize = %d\n", output.size(), output.size());
}

}  // namespace

EFI_STATUS UnzipFirstEntry(ConstByteSpan archive, std::u16string& name, PoolBuffer& content) {
  DebugPrint("Unzip ROM \n");
  ByteReader in(archive);
  const auto header = in.Read<LocalFileHeader>();
  if (in.ok()) {
    if (const char* objection = ObjectionToEntry(header)) {
      DebugPrint("ZIP entry refused: %a (method %d, flags %x)\n", objection,
                 uint16_t{header.method}, uint16_t{header.flags});
      return EFI_UNSUPPORTED;
    }
  }
  const std::string_view entry_name = AsText(in.Bytes(header.name_length));
  in.Skip(header.extra_length);
  const ConstByteSpan compressed = in.Bytes(header.compressed_size);
  if (!in.ok()) {
    DebugPrint("ZIP entry refused: the archive of %d bytes is cut short\n", archive.size());
    return EFI_VOLUME_CORRUPTED;
  }
  if (header.size > compressed.size() * kBestRatio) {
    DebugPrint("ZIP entry refused: %d bytes cannot inflate to %d\n", compressed.size(),
               uint32_t{header.size});
    return EFI_VOLUME_CORRUPTED;
  }
  if (!IsPlainFileName(entry_name)) {
    DebugPrint("ZIP entry refused: its name is not that of a plain file\n");
    return EFI_INVALID_PARAMETER;
  }
  DebugPrint(" read Zip File C8outFileName = %a\n", entry_name);

  PoolBuffer inflated;
  if (!inflated.Allocate(header.size)) {
    DebugPrint("Allocate memory fail\n");
    return EFI_OUT_OF_RESOURCES;
  }
  DebugPrint("puff \n");
  inflated.Shorten(Inflate(compressed, inflated.bytes()));
  DebugPrint("puff2 \n");
  if (const EFI_STATUS status = CheckCrc(inflated.bytes(), header.crc); EFI_ERROR(status))
    return status;

  LogOutput(inflated.bytes());
  name = AsciiToWideString(entry_name);
  content = std::move(inflated);
  DebugPrint("HTTPptr->outFileName = %s, outFileName = %s\n", name, name);
  DebugPrint("gStg2BackupFileNames1[0].FileName = %s, outFileName = %s\n", name, name);
  return EFI_SUCCESS;
}
