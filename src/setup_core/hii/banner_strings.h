#pragma once

// Fills the version and the build year into the sign-on and version lines of the driver's own
// package, in every platform language. Calling it again changes nothing.
void FillBuildYearStrings();
