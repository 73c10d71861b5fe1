// The languages that the setup offers.
#pragma once

namespace board {

// Sets "PlatformLangCodes" to the languages of the string packages, and "PlatformLang" to the
// first of them unless it already names one.
void PublishLanguages();

}  // namespace board
