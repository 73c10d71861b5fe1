// What has changed since setup was first entered in this boot.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct PAGE_RECORD;

// The "old" side of every change. Only the first call of a boot does anything.
void TakeSetupEntrySnapshot();

// Takes into the working values of the page's controls what their driver has changed in its
// stores since they were last read here, as Secure Boot does when a key is enrolled, but leaves
// every byte that the user has changed. What a driver changes by itself is no change of the user's,
// and so is not logged. A store that holds a change of a question whose driver was called back
// about it is not read until that is saved. The board's own pages are left alone.
void AdoptDriverChanges(const PAGE_RECORD& page);

// A refresh has put the driver's stored `bytes` into the working value at `offset` of variable
// `index`: they become the "old" side there too, so that what the driver counts by itself is not
// listed as the user's change. The rest of the variable, with the user's own bytes, is left alone.
void AdoptRefreshedValue(uint32_t index, size_t offset, std::span<const uint8_t> bytes);

// A driver has put `bytes` into the working value at `offset` of variable `index` by itself, beside
// the question that it was called back about (the fields of an iSCSI attempt that it has just
// made), or was sent them by an apply of its form and has not kept them (the mark of an attempt
// that it has deleted): they become the "old" side there, so that they are not listed as a change.
void AdoptDriverSetValue(uint32_t index, size_t offset, std::span<const uint8_t> bytes);

// A line of the change log, with where its setting is kept.
struct ChangeLine {
  std::u16string text;
  // The title of the setting's form set or, for the board's settings, of its page.
  std::u16string place;
  uint32_t variable_index;
  size_t offset;
  size_t width;
};

// One line, "prompt [old]->[new]", for each setting of the board or of another driver that reads
// differently now. Passwords are never listed.
std::vector<ChangeLine> BuildChangeLines();

// The texts of BuildChangeLines().
std::vector<std::u16string> BuildChangeLog();

// Replaces the stored log by the time and the lines. Without lines it stays as it is.
void WriteChangeLog(const std::vector<std::u16string>& lines);

// The stored log, its time first.
std::vector<std::u16string> ReadChangeLog();
