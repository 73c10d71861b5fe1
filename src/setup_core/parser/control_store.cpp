#include "setup_core/parser/control_store.h"

#include <algorithm>
#include <utility>

#include "setup_core/parser/retired_memory.h"

namespace {

constexpr size_t kRecordAlignment = 8;
constexpr size_t kGrowthStep = 4096;

Bytes gControls;
std::vector<uint32_t> gReleasedOffsets;  // Ascending.

size_t SlotSize(size_t record_size) { return AlignUp(record_size, kRecordAlignment); }

uint32_t TakeSlot(size_t size) {
  const auto released =
      std::find_if(gReleasedOffsets.begin(), gReleasedOffsets.end(),
                   [size](uint32_t offset) { return SlotSize(ControlAt(offset).size()) == size; });
  if (released != gReleasedOffsets.end()) {
    const uint32_t offset = *released;
    gReleasedOffsets.erase(released);
    return offset;
  }

  const size_t offset = gControls.size();
  if (offset + size > gControls.capacity()) {
    // The tables in use point into the old block until the parse is finished.
    Bytes larger;
    larger.reserve(AlignUp(2 * (offset + size), kGrowthStep));
    larger.assign(gControls.begin(), gControls.end());
    RetireBlock(std::exchange(gControls, std::move(larger)));
  }
  gControls.resize(offset + size);
  return offset;
}

}  // namespace

uint32_t AppendControlRecord(ConstByteSpan record) {
  const uint32_t offset = TakeSlot(SlotSize(record.size()));
  CopyInto(std::span(gControls).subspan(offset), record);
  return offset;
}

CONTROL_RECORD& ControlAt(uint32_t offset) {
  return *reinterpret_cast<CONTROL_RECORD*>(&gControls[offset]);
}

void ReleaseControlRecord(uint32_t offset) {
  ControlAt(offset).hii_handle = nullptr;
  gReleasedOffsets.insert(
      std::lower_bound(gReleasedOffsets.begin(), gReleasedOffsets.end(), offset), offset);
}

uint8_t* GetControlStoreBase() { return gControls.data(); }

void FreeControlStore() {
  gControls = Bytes();
  gReleasedOffsets.clear();
}
