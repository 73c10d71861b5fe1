#include "setup_core/actions/form_actions.h"

#include <algorithm>
#include <map>

#include "setup_core/controls/control_value.h"
#include "setup_core/data/tables.h"
#include "setup_core/host.h"
#include "setup_core/ifr/ifr_accessors.h"
#include "setup_core/variables/unstored_variable.h"
#include "setup_core/variables/variable_cache.h"
#include "support/bytes.h"

namespace {

struct ByteRange {
  size_t offset;
  size_t width;
};

// A variable as its store holds it, and the copy that the walk changes.
struct StoredCopy {
  Bytes stored;
  Bytes variable;
  // Where the walk's controls lie in it.
  std::vector<ByteRange> controls;
};

// What the store holds. A read could undo what the store's driver has been told but not stored.
Bytes ReadStore(uint32_t index) {
  if (!HoldsToldChange(index)) return ReadSetupVariable(index);
  const ConstByteSpan last = LastStoredValue(index);
  return Bytes(last.begin(), last.end());
}

// A driver that has been handed a form may act on it and then hold something else than it was
// sent: iSCSI clears the marks of the attempts that it has just deleted, and TLS Auth takes the
// owner of a certificate for its own enrolment but keeps it out of its store. A save keeps nothing
// of what the driver let go, so that is no change; the working value stays, for the driver may
// still read it from the form. A store that holds a change that its driver was told of on a form
// that was not sent is not read: the driver would forget the change.
void NoteWhatTheDriverLetGo(uint32_t index, ConstByteSpan sent) {
  if (HoldsToldChange(index)) return;
  const Bytes held = ReadSetupVariable(index);
  const size_t size = std::min(held.size(), sent.size());
  for (size_t at = 0; at < size;) {
    if (held[at] == sent[at]) {
      ++at;
      continue;
    }
    const size_t start = at;
    while (at < size && held[at] != sent[at]) ++at;
    setup_host::NoteDriverValueDropped(index, start, sent.subspan(start, at - start));
  }
}

// Takes a control's working bytes into the copy of its variable.
void Apply(uint32_t index, size_t offset, ByteSpan bytes) {
  GetVariableValue(index, offset, bytes.size(), bytes.data());
}

void Discard(uint32_t index, size_t offset, ByteSpan bytes) {
  if (gVariableCache[index].empty()) return;
  WriteVariableCache(gVariableCache, index, offset, bytes);
}

// Runs an operation on the controls of a page and of the pages that it leads to, each page once.
// Each variable is read once for the whole walk.
class FormWalk {
 public:
  using Operation = void (*)(uint32_t index, size_t offset, ByteSpan bytes);

  explicit FormWalk(Operation operation) : operation_(operation), visited_(Pages().size()) {}

  EFI_STATUS VisitPage(uint32_t page_index) {
    uint32_t count;
    EFI_STATUS status = GetPageControlCount(page_index, &count);
    if (EFI_ERROR(status) || IsPageVisited(page_index)) return status;
    MarkPageVisited(page_index);
    for (uint32_t i = 0; i < count; ++i) {
      CONTROL_RECORD* control;
      status = GetPageControl(page_index, i, &control);
      if (EFI_ERROR(status)) break;
      if (control->opcode) VisitControl(*control);
    }
    return status;
  }

  // A question without a store has only its driver to keep it, which was told of each change
  // through its callback and has now applied or discarded the form: RAM Disk makes a disk of the
  // size given and asks for its form to be discarded. Nothing that a save could store is left of
  // such a value, and so it is no change.
  void LetGoOfUnstoredValues() const {
    for (const auto& [index, copy] : copies_) {
      if (!IsUnstoredVariable(index)) continue;
      for (const ByteRange& range : copy.controls) {
        setup_host::NoteDriverValueDropped(
            index, range.offset, ConstByteSpan(copy.variable).subspan(range.offset, range.width));
      }
    }
  }

  // Sends each variable that the walk changed to its store, once: a driver may act on every
  // write, and a form holds many controls of one store.
  void StoreChanges() {
    for (auto& [index, copy] : copies_) {
      if (copy.variable == copy.stored) continue;
      if (EFI_ERROR(StoreSetupVariable(index, copy.variable))) continue;
      NoteStoredValue(index, copy.variable);
      NoteWhatTheDriverLetGo(index, copy.variable);
    }
  }

 private:
  // A page reached twice, or through a cycle of references, is handled once.
  bool IsPageVisited(uint32_t page_index) const { return visited_[page_index] != 0; }
  void MarkPageVisited(uint32_t page_index) { visited_[page_index] = true; }

  void VisitControl(const CONTROL_RECORD& control) {
    if (control.kind == CONTROL_KIND_REF || control.kind == CONTROL_KIND_PREBUILT_LINK) {
      VisitPage(control.target_page_id);
      return;
    }
    const uint32_t index = control.variable_index;
    const size_t width = GetControlStorageWidth(control);
    // A view and its store have different forms; only a save or a reload converts between them.
    if (width == 0 || IsView(index)) return;
    auto [place, read] = copies_.try_emplace(index);
    if (read) {
      place->second.stored = ReadStore(index);
      place->second.variable = place->second.stored;
    }
    Bytes& variable = place->second.variable;
    const size_t offset = GetIfrVarOffset(control);
    if (offset + width <= variable.size()) {
      operation_(index, offset, std::span(variable).subspan(offset, width));
      place->second.controls.push_back({offset, width});
    }
  }

  const Operation operation_;
  Bytes visited_;
  std::map<uint32_t, StoredCopy> copies_;
};

}  // namespace

bool HoldsToldChange(uint32_t index) {
  const VARIABLE_RECORD* record = Variables().find(index);
  if (!record || IsEfiVariableStore(index, *record) || LastStoredValue(index).empty()) return false;
  const ConstByteSpan base = LastStoredValue(index);
  const ConstByteSpan now = gVariableCache[index];
  const auto byte_at = [](ConstByteSpan bytes, size_t i) {
    return i < bytes.size() ? bytes[i] : 0;
  };
  bool told = false;
  ForEachBoundControl([&](const CONTROL_RECORD& control) {
    if (told || control.variable_index != index || !control.is_interactive()) return;
    const size_t offset = GetIfrVarOffset(control);
    for (size_t i = offset; i < offset + GetControlStorageWidth(control) && !told; ++i) {
      told = byte_at(base, i) != byte_at(now, i);
    }
  });
  return told;
}

EFI_STATUS ApplyForm(uint32_t page_index) {
  FormWalk walk(Apply);
  const EFI_STATUS status = walk.VisitPage(page_index);
  walk.StoreChanges();
  walk.LetGoOfUnstoredValues();
  return status;
}

EFI_STATUS DiscardForm(uint32_t page_index) {
  FormWalk walk(Discard);
  const EFI_STATUS status = walk.VisitPage(page_index);
  walk.LetGoOfUnstoredValues();
  return status;
}
