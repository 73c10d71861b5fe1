#pragma once

namespace board {

// "Timeout", "PlatformLang", "PlatformLangCodes" and "OsIndicationsSupported" belong to the board's
// boot manager and to the driver, but the stock boot manager rewrites them at every start and locks
// the last two. So until boot services end, the variable services keep these four under the board's
// vendor GUID instead of the global one.
void RedirectOwnVariables();

}  // namespace board
