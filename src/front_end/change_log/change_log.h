// What has changed since setup was first entered in this boot.
#pragma once

#include <string>
#include <vector>

struct PAGE_RECORD;

// The "old" side of every change. Only the first call of a boot does anything.
void TakeSetupEntrySnapshot();

// Takes into the working values of the page's controls what their driver has changed in its
// stores since they were last read here, as Secure Boot does when a key is enrolled, but leaves
// every byte that the user has changed. What a driver changes by itself is no change of the user's,
// and so is not logged. The board's own pages are left alone.
void AdoptDriverChanges(const PAGE_RECORD& page);

// One line, "prompt [old]->[new]", for each setting of the board or of another driver that reads
// differently now. Passwords are never listed.
std::vector<std::u16string> BuildChangeLog();

// Replaces the stored log by the time and the lines. Without lines it stays as it is.
void WriteChangeLog(const std::vector<std::u16string>& lines);

// The stored log, its time first.
std::vector<std::u16string> ReadChangeLog();
