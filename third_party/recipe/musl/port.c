// Single-threaded stand-ins for the musl internals that would use thread-local storage or system
// calls, and a standard error stream for the libraries' diagnostics.

#include <errno.h>
#include <stdlib.h>
#include <string.h>

#include "stdio_impl.h"

// Supplied by the image's runtime.
void WriteStandardError(const char* text, size_t length);

int* __errno_location(void) {
  static int value;
  return &value;
}
weak_alias(__errno_location, ___errno_location);

char* strerror(int error) { return "error"; }

int wctomb(char* out, wchar_t character) {
  if (out == NULL) return 0;
  *out = character >= 0 && character < 0x80 ? (char)character : '?';
  return 1;
}

int __lockfile(FILE* file) { return 0; }
void __unlockfile(FILE* file) {}
void __stdio_exit_needed(void) {}

static size_t WriteError(FILE* file, const unsigned char* text, size_t length) {
  WriteStandardError((const char*)file->wbase, file->wpos - file->wbase);
  WriteStandardError((const char*)text, length);
  file->wend = file->buf + file->buf_size;
  file->wpos = file->wbase = file->buf;
  return length;
}

static unsigned char error_buffer[1];
hidden FILE __stderr_FILE = {
    .buf = error_buffer, .flags = F_PERM | F_NORD, .lbf = EOF, .write = WriteError, .lock = -1};
#undef stderr
FILE* const stderr = &__stderr_FILE;

int fputc(int character, FILE* file) {
  const unsigned char byte = character;
  return fwrite(&byte, 1, 1, file) == 1 ? byte : EOF;
}

int fflush(FILE* file) { return 0; }
