// The update index lists a board's releases, each in three lines that end with CR LF:
//
//   <version> 4020
//   <release-date> 14/11/2017
//   <path>\pub\a\X.zip
#pragma once

#include "update_client/protocols.h"

// The first 20 releases that have all three values. The first of them is given the version, name
// and folder of the newest.
std::vector<IdexData> AnalyzeIdx(std::string_view text);
