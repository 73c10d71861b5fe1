// Prints by how many bytes the heap grows while the easy mode is left alone for ten minutes.

#include <cstdio>

#include "tests/harness/setup_machine.h"

namespace {

// The simulator's own records of register writes and blits are no memory of the firmware's.
int64_t HeapBytes(SetupMachine& machine) {
  machine.writes = std::vector<sim::HardwareWrite>();
  machine.display().TakeBlits();
  return static_cast<int64_t>(sim::Memory::HeapBytes());
}

}  // namespace

int main() {
  SetupMachine machine;
  machine.PowerOnIntoSetup().Press(Key::kF7).Wait(5s);
  const int64_t before = HeapBytes(machine);
  machine.Wait(10min);
  std::printf("%ld\n", HeapBytes(machine) - before);
  return machine.ShownPage() == "easy mode" ? 0 : 1;
}
