/*
 * Takes the opcodes out of a compiled form set, puts others in their place, and mutates them as
 * whole opcodes. The mutator splits an input behind its first byte, makes one to four changes, and
 * joins the opcodes again with lengths and scopes repaired. Input that does not split goes to
 * libFuzzer's own mutation of bytes.
 */
#include "tests/fuzz/form_opcodes.h"

#include <random>

#include "setup_core/ifr/ifr_walk.h"
#include "simulator/hii/package_list.h"
#include "tests/setup_core/ifr_builder.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

// The header's length field has seven bits, so this is the most it can hold.
constexpr size_t kLongestOpcode = 127;

sim::PackageList PackagesOf(const board::CompiledFormSet& form_set) {
  return *sim::PackageList::Parse(
      *reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(form_set.package_list.data()));
}

// Nothing unless the bytes are whole opcodes.
std::vector<Bytes> SplitOpcodes(ConstByteSpan bytes) {
  std::vector<Bytes> opcodes;
  // Checked before the walk, because a length of zero would keep the loop below from ever ending,
  // and one beyond the end would overrun the span.
  if (!IsWellFormedIfr(bytes)) return opcodes;
  while (!bytes.empty()) {
    const size_t length = reinterpret_cast<const IfrOp*>(bytes.data())->Length;
    opcodes.push_back(CopyBytes(bytes.first(length)));
    bytes = bytes.subspan(length);
  }
  return opcodes;
}

// Closes every scope, the first opcode's last of all.
Bytes JoinOpcodes(std::vector<Bytes> opcodes) {
  ByteWriter out;
  int depth = 0;
  for (Bytes& opcode : opcodes) {
    auto& header = *reinterpret_cast<IfrOp*>(opcode.data());
    // A mutation may have resized the opcode, so the length is taken from the bytes that are
    // really there.
    header.Length = opcode.size();
    // An end that would close the first scope, or none at all, is dropped. For a form set, a form
    // and two ends, depth goes 1, 2, 1; the second end is skipped, and the loop below writes it
    // behind whatever follows.
    if (header.OpCode == EFI_IFR_END_OP && depth <= 1) continue;
    depth += header.Scope - (header.OpCode == EFI_IFR_END_OP);
    out.Append(opcode);
  }
  for (; depth > 0; --depth) out.Append(Op(EFI_IFR_END_OP));
  return out.Take();
}

void MutateOpcode(Bytes& opcode) {
  const size_t size = opcode.size();
  // Gives the mutator room to grow the opcode. The second resize cuts it to the new size, but
  // never below a header, which JoinOpcodes writes to.
  opcode.resize(kLongestOpcode);
  opcode.resize(std::max(sizeof(IfrOp), LLVMFuzzerMutate(opcode.data(), size, kLongestOpcode)));
}

}  // namespace

Bytes OpcodesOf(const board::CompiledFormSet& form_set) {
  const Bytes package = PackagesOf(form_set).PackagesOf(EFI_HII_PACKAGE_FORMS).front();
  return {package.begin() + sizeof(EFI_HII_PACKAGE_HEADER), package.end()};
}

Bytes WithOpcodes(const board::CompiledFormSet& form_set, ConstByteSpan opcodes) {
  sim::PackageList packages = PackagesOf(form_set);
  // Replaces the packages held in others with a single forms package.
  packages.others = {sim::MakePackage(EFI_HII_PACKAGE_FORMS, opcodes)};
  return packages.Serialise();
}

// A package that is not well formed is refused whole, so most mutations keep to the opcodes.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t max_size,
                                          unsigned seed) {
  std::minstd_rand random(seed);
  std::vector<Bytes> opcodes;
  // About one input in eight skips the split, which also lets the first byte change, as the
  // changes to opcodes leave it alone.
  if (size > 1 && random() % 8 != 0) opcodes = SplitOpcodes({data + 1, size - 1});
  if (opcodes.empty()) return LLVMFuzzerMutate(data, size, max_size);

  // Needs at least one opcode, or the remainder would divide by zero. The loop therefore checks
  // again after each change, since an erase may have taken the last.
  const auto any = [&] { return opcodes.begin() + random() % opcodes.size(); };
  for (int changes = 1 + random() % 4; changes > 0 && !opcodes.empty(); --changes) {
    switch (random() % 6) {
      case 0:
        opcodes.erase(any());
        break;
      case 1:
        opcodes.insert(any(), Bytes(*any()));
        break;
      case 2:
        // Changes the opcode byte alone, so the operands of one operator end up behind another.
        any()->front() = random() % (EFI_IFR_MATCH2_OP + 1);
        break;
      default:
        MutateOpcode(*any());
    }
  }
  return 1 + CopyInto({data + 1, max_size - 1}, JoinOpcodes(std::move(opcodes)));
}
