// What each fuzzer defines, and what it may use. See README.md in this folder.
#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "support/bytes.h"

// Sound inputs to start from. Called once, before the first FuzzOne.
std::vector<Bytes> MakeSeeds();

// Gives the bytes to the code under test.
void FuzzOne(ConstByteSpan input);

// Ends the program, as a finding, when the code under test has broken its promise.
void Require(bool holds, const char* promise);

// Several packets or variables in one input. A mark stands between them rather than a length in
// front, so that a mutation within one part leaves the others whole.
Bytes JoinParts(const std::vector<Bytes>& parts);

// Each part is a copy, so that a read beyond it is reported. Missing parts are empty.
std::vector<Bytes> SplitParts(ConstByteSpan input, size_t at_least = 0);

inline Bytes TextBytes(std::string_view text) { return CopyBytes(ElementBytes(text)); }

// The files with these extensions, of a folder below the build folder.
std::vector<Bytes> ReadSamples(const char* folder,
                               std::initializer_list<std::string_view> extensions);
