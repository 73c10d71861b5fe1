// The update index lists a board's releases, each in three lines that end with CR LF:
//
//   <version> 4020
//   <release-date> 14/11/2017
//   <path>\pub\a\X.zip
#pragma once

#include <array>
#include <deque>
#include <span>
#include <string>

#include "update_client/protocols.h"

// The releases of an index, and the texts that they point to. Moving it keeps them where they are.
class UpdateIndex {
 public:
  uint8_t count() const { return count_; }
  IdexData* entries() { return entries_.data(); }
  std::span<const IdexData> releases() const { return std::span(entries_).first(count_); }

 private:
  friend UpdateIndex AnalyzeIdx(std::string_view text);

  char16_t* Keep(std::string_view text);

  std::array<IdexData, HTTPptr::kMostReleases> entries_{};
  uint8_t count_ = 0;
  std::deque<std::u16string> texts_;
};

// The first 20 releases that have all three values. The first of them is given the version, name
// and folder of the newest.
UpdateIndex AnalyzeIdx(std::string_view text);
