#include "setup_core/variables/nvar_store.h"

#include <gtest/gtest.h>

#include "tests/setup_core/nvar_builder.h"

namespace {

using namespace nvar;

Bytes Damaged(Bytes record, size_t offset, uint8_t value) {
  record[offset] = value;
  return record;
}

TEST(NvarStore, HasTheContractOfGetVariable) {
  const Bytes image = Bytes{0x4E, 0x56, 0x41, 0x52, 0x13, 0x00, 0xFF, 0xFF, 0xFF, 0x82,
                            0x00, 0x53, 0x65, 0x74, 0x75, 0x70, 0x00, 0x34, 0x12} +
                      CopyBytes(BytesOf(kGuid));
  const NvarStore store(image);
  size_t size = 0;
  uint16_t value = 0;
  EXPECT_EQ(GetNvarVariable(u"Setup", &kGuid, &size, nullptr, store), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 2u);
  EXPECT_EQ(GetNvarVariable(u"Setup", &kGuid, &size, nullptr, store), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GetNvarVariable(u"Setup", &kGuid, &size, &value, store), EFI_SUCCESS);
  EXPECT_EQ(value, 0x1234);
  EXPECT_EQ(GetNvarVariable(u"Setups", &kGuid, &size, &value, store), EFI_NOT_FOUND);
}

TEST(NvarStore, FindsTheNewestSoundData) {
  const Bytes first = Record(kNamed, SetupBody({1}), true);
  const Bytes other = Record(kNamed, {0, 'X', 0, 9});
  const Bytes spare = Record(kNamed, SetupBody({8}));
  const struct {
    const char* name;
    Bytes records;
    Bytes expected;
  } kCases[] = {
      {"chain", first + Record(kDataOnly, {2}, true) + Record(kDataOnly, {3, 3}), {3, 3}},
      {"broken chain", first + Damaged(Record(kDataOnly, {2}), 0, 'X'), {1}},
      {"deleted", Record(0x02, SetupBody({1})) + spare, {8}},
      {"good checksum", other + Checked(1, 0) + spare, {7}},
      {"bad checksum", other + Checked(1, 1) + spare, {8}},
      {"no checksum", other + Checked(0, 1) + spare, {7}},
      {"third GUID", Record(kNamed, SetupBody({4}, 2)), {4}},
      {"second GUID", Record(kNamed, SetupBody({4}, 1)), {}},
      {"inline GUID, wide name",
       Record(0x84, ByteWriter().Write(kGuid).Utf16z(u"Setup").U8(5).Take()),
       {5}},
      {"GUID outside the image", other + Record(kNamed, SetupBody({4}, 200)) + spare, {8}},
      {"endless name", other + Record(kNamed, {0, 'S', 'e', 't', 'u', 'p'}) + spare, {8}},
      {"huge extended header", other + Record(kNamed | 0x10, SetupBody({0, 0, 1})) + spare, {8}},
      {"size beyond the image", other + Damaged(spare, 5, 0x70), {}},
      {"no first record", Damaged(other, 0, 'X') + spare, {}},
  };
  for (const auto& [name, records, expected] : kCases) {
    const Bytes image = ByteWriter().Append(records).Write(kGuid).Fill(16).Write(kGuid).Take();
    EXPECT_EQ(CopyBytes(NvarStore(image).Find(u"Setup", kGuid).value_or(ConstByteSpan())), expected)
        << name;
  }
}

}  // namespace
