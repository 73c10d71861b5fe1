// Skia's settings, the same for the library and for the code that includes its headers.
#pragma once

#undef SK_DEBUG
#define SK_RELEASE

#define SK_SUPPORT_GPU 0

// Blue, green, red, alpha in memory: the pixel of the Graphics Output protocol.
#define SK_B32_SHIFT 0
#define SK_G32_SHIFT 8
#define SK_R32_SHIFT 16
#define SK_A32_SHIFT 24
