// For the fuzzers that run without the simulator. Like the firmware's heap, this one has an end: a
// decoder that cannot take a refusal crashes.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=32:handle_abort=1";
}
