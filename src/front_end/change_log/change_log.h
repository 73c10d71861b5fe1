// What has changed since setup was first entered in this boot.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The "old" side of every change. Only the first call of a boot does anything.
void TakeSetupEntrySnapshot();

// Takes into the working value what a driver has changed in its store since it was last read here,
// but leaves every byte that the user has changed. What a driver changes by itself is no change of
// the user's, and so is not logged.
void AdoptStoredChanges(uint32_t index);

// One line, "prompt [old]->[new]", for each of the board's settings that reads differently now.
// Passwords are never listed.
std::vector<std::u16string> BuildChangeLog();

// Replaces the stored log by the time and the lines. Without lines it stays as it is.
void WriteChangeLog(const std::vector<std::u16string>& lines);

// The stored log, its time first.
std::vector<std::u16string> ReadChangeLog();
