# What a board's integrator chooses. Each setting reaches the code through platform/build_settings.h.

set(HALOX_PASSWORD_KEY 0x6D3B CACHE STRING
    "16-bit constant that scrambles stored passwords; must lie outside 0x20-0x7E")

configure_file(src/platform/build_settings.h.in ${GENERATED_DIR}/platform/build_settings.h @ONLY)
