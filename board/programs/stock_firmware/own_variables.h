#pragma once

namespace board {

// "Timeout", "PlatformLang", "PlatformLangCodes" and "OsIndicationsSupported" belong to the board's
// boot manager and to the driver, but the stock boot manager rewrites them at every start and locks
// the last two. So until boot services end, the variable services keep these four under the board's
// vendor GUID instead of the global one.
//
// The switch kRefusedVariableSwitch, "refused_variable=NAME", makes them answer every write that
// stores data into the variable NAME, of any vendor, with EFI_OUT_OF_RESOURCES, as a store without
// room for it does. The stock store itself always finds room for a variable that it holds already,
// for its old copy makes room, and it holds every setup variable from the first start on: so it
// never refuses a save of the setup that way, and a test of such a refusal needs this.
void RedirectOwnVariables();

inline constexpr char kRefusedVariableSwitch[] = "refused_variable";

}  // namespace board
