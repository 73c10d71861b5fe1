// The archives that the update server sends.
#include "update_client/download/zip.h"

#include "simulator/firmware.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/harness/update_server.h"

std::vector<Bytes> MakeSeeds() {
  std::string varied;
  // The squares from 0 to 39601 run together, a contrast to the 5000 equal bytes of the seed
  // before.
  for (int i = 0; i < 200; ++i) varied += std::to_string(i * i);
  return {ZipArchive("NEW.CAP", TextBytes("short")), ZipArchive("A", Bytes(5000)),
          ZipArchive("B.CAP", TextBytes(varied))};
}

void FuzzOne(ConstByteSpan input) {
  static sim::Firmware firmware;
  std::u16string name;
  PoolBuffer content;
  if (EFI_ERROR(UnzipFirstEntry(input, name, content))) return;
  // Only an accepted archive is held to this; a refusal is a valid outcome too. A separator, a
  // colon or ".." could lead out of the root folder.
  Require(!name.empty() && name != u".." && name.find_first_of(u"\\/:") == name.npos,
          "an entry names a file in the root folder");
}
