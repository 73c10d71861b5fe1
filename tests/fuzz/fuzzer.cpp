/*
 * Connects libFuzzer to the MakeSeeds and FuzzOne that each fuzzer defines. At the start the seeds
 * are written to a folder named after the program; from then on each input goes to FuzzOne, and a
 * failed Require ends the process. JoinParts and SplitParts rely on the same mark.
 */
#include "tests/fuzz/fuzzer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "simulator/core/fatal.h"
#include "support/byte_writer.h"
#include "tests/harness/build_folder.h"

namespace {

constexpr uint8_t kPartMark[] = {'<', '|', '>'};

// The files are named 1, 2, 3 and so on, so another run overwrites them instead of adding to them.
void WriteSeeds(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  int number = 0;
  for (const Bytes& seed : MakeSeeds()) {
    std::ofstream(folder / std::to_string(++number), std::ios::binary)
        .write(reinterpret_cast<const char*>(seed.data()), std::ssize(seed));
  }
}

}  // namespace

void Require(bool holds, const char* promise) {
  if (!holds) sim::Fatal(promise);
}

Bytes JoinParts(const std::vector<Bytes>& parts) {
  ByteWriter input;
  for (const Bytes& part : parts) {
    // Compares addresses, not contents, so a later part equal to the first still gets its mark.
    if (&part != &parts.front()) input.Append(kPartMark);
    input.Append(part);
  }
  return input.Take();
}

std::vector<Bytes> SplitParts(ConstByteSpan input, size_t at_least) {
  std::vector<Bytes> parts;
  for (auto begin = input.begin();;) {
    // Without another mark, the search gives the end of the input, and the rest becomes the last
    // part. So "a<|>" splits into "a" and an empty part, and an empty input into one empty part.
    const auto end = std::search(begin, input.end(), std::begin(kPartMark), std::end(kPartMark));
    parts.emplace_back(begin, end);
    if (end == input.end()) break;
    begin = end + sizeof(kPartMark);
  }
  // Only ever adds parts; those beyond at_least are kept for the caller.
  parts.resize(std::max(parts.size(), at_least));
  return parts;
}

std::vector<Bytes> ReadSamples(const char* folder,
                               std::initializer_list<std::string_view> extensions) {
  std::vector<Bytes> samples;
  for (const auto& file : std::filesystem::directory_iterator(InBuildFolder(folder))) {
    if (std::count(extensions.begin(), extensions.end(), file.path().extension().native())) {
      samples.push_back(ReadHostFile(file.path()));
    }
  }
  return samples;
}

// Runs before libFuzzer looks at the folders on its command line.
extern "C" int LLVMFuzzerInitialize(int*, char*** arguments) {
  const std::filesystem::path program = (*arguments)[0];
  WriteSeeds(InBuildFolder("seeds" / program.filename()));
  return 0;
}

// Returning 0 lets libFuzzer keep the input in its corpus if it reached new code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzOne({data, size});
  return 0;
}
