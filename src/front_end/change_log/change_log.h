// What has changed since setup was first entered in this boot.
#pragma once

#include <string>
#include <vector>

// The "old" side of every change. Only the first call of a boot does anything.
void TakeSetupEntrySnapshot();

// One line, "prompt [old]->[new]", for each of the board's settings that reads differently now.
// Passwords are never listed.
std::vector<std::u16string> BuildChangeLog();

// Replaces the stored log by the time and the lines. Without lines it stays as it is.
void WriteChangeLog(const std::vector<std::u16string>& lines);

// The stored log, its time first.
std::vector<std::u16string> ReadChangeLog();
