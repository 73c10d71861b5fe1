// What the compiler, the standard library's headers and the third-party libraries expect of a C and
// C++ runtime, less the heap and the pieces taken from musl.

#include <semaphore.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/debug_port.h"

namespace {

[[noreturn]] void Fail(const char* reason) {
  std::fprintf(stderr, "abort: %s\n", reason);
  std::abort();
}

}  // namespace

extern "C" {

void WriteStandardError(const char* text, size_t length) { WriteDebugPort({text, length}); }

// An invalid instruction, so that whoever reports processor exceptions reports this too. Asking
// for the frame's address makes the compiler set one up, which keeps the caller in the call stack.
void abort() noexcept {
  for (;;) asm volatile("ud2" : : "r"(__builtin_frame_address(0)));
}

// libpng's default reader, which Skia always replaces.
size_t fread(void*, size_t, size_t, FILE*) { return 0; }

void exit(int) noexcept { Fail("exit"); }

void __assert_fail(const char* condition, const char*, unsigned, const char*) { Fail(condition); }

void __cxa_pure_virtual() { Fail("pure virtual function"); }

void* __dso_handle;
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }
int atexit(void (*)()) noexcept { return 0; }

char __libc_single_threaded = 1;

// Skia's mutex turns to a semaphore only when it is already held, which on one thread is a
// deadlock.
int sem_init(sem_t*, int, unsigned) noexcept { return 0; }
int sem_destroy(sem_t*) noexcept { return 0; }
int sem_post(sem_t*) noexcept { return 0; }
int sem_wait(sem_t*) { Fail("deadlock"); }

}  // extern "C"

namespace std {

// Only code that was compiled with RTTI could ask with a real type.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

void terminate() noexcept { Fail("terminate"); }
void __throw_bad_alloc() { Fail("no memory"); }
void __throw_bad_array_new_length() { Fail("array too long"); }
void __throw_bad_function_call() { Fail("call of an empty function"); }
void __throw_length_error(const char* what) { Fail(what); }
void __throw_logic_error(const char* what) { Fail(what); }
void __throw_out_of_range(const char* what) { Fail(what); }

void __throw_out_of_range_fmt(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vfprintf(stderr, format, arguments);
  va_end(arguments);
  Fail("out of range");
}

}  // namespace std
