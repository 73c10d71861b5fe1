#include "resources/builtin_font.h"

asm(".pushsection .rodata.builtin_font, \"a\"\n"
    ".balign 8\n"
    "kBuiltinFontStart: .incbin \"" DROID_SANS_PATH
    "\"\n"
    "kBuiltinFontEnd:\n"
    ".popsection");

extern "C" [[gnu::visibility("hidden")]] const uint8_t kBuiltinFontStart[], kBuiltinFontEnd[];

std::span<const uint8_t> BuiltinFont() { return {kBuiltinFontStart, kBuiltinFontEnd}; }
