// Images of variable stores.
#include "setup_core/variables/nvar_store.h"
#include "tests/fuzz/fuzzer.h"
#include "tests/setup_core/nvar_builder.h"

std::vector<Bytes> MakeSeeds() {
  using namespace nvar;
  const Bytes guid_table = CopyBytes(BytesOf(kGuid));
  const Bytes spelled_out = ByteWriter().Write(kGuid).Utf16z(u"Setup").U8(5).Take();
  // The first two stores end with the GUID table, outside the records. The third needs none, as
  // its record spells out the GUID and a wide name itself.
  return {
      Record(kNamed, SetupBody({1}), true) + Record(kDataOnly, {2}, true) +
          Record(kDataOnly, {3, 3}) + guid_table,
      Record(kNamed, {0, 'X', 0, 9}) + Checked(1, 0) + guid_table,
      Record(kWideNameAndGuid, spelled_out),
  };
}

void FuzzOne(ConstByteSpan input) {
  const auto data = NvarStore(input).Find(u"Setup", nvar::kGuid);
  // An empty variable is allowed, but has no first or last byte to compare.
  if (!data || data->empty()) return;
  // Compares addresses, as Find gives a view into the input and not a copy.
  Require(&data->front() >= &input.front() && &data->back() <= &input.back(),
          "a variable lies within its store");
}
