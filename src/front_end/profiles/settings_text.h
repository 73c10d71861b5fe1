#pragma once

#include <string>

// The working values of the other drivers' settings as a text file: a byte-order mark, the time,
// and a line "prompt [value]" for each. Empty when there is no such setting.
std::u16string BuildSettingsText();
