// The firmware's own console font is Latin only. This adds the glyphs of the other languages.
#pragma once

namespace board {

// Needs the flash volume. Without the font file those languages show as replacement glyphs.
void InstallConsoleFont();

}  // namespace board
