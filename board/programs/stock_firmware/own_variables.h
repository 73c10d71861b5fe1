#pragma once

namespace board {

// "Timeout", "PlatformLang" and "PlatformLangCodes" belong to the board's boot manager, but the
// stock one rewrites them at every start and locks the last. So until boot services end, the
// variable services keep these three under the board's vendor GUID instead of the global one.
void RedirectOwnVariables();

}  // namespace board
