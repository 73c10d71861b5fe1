#pragma once

#include <algorithm>
#include <array>

// One table out of several, each an array of either kind.
template <typename Row, typename... Tables>
constexpr auto JoinRows(const Tables&... tables) {
  std::array<Row, (sizeof(Tables) + ...) / sizeof(Row)> joined;
  auto end = joined.begin();
  ((end = std::copy(std::begin(tables), std::end(tables), end)), ...);
  return joined;
}
