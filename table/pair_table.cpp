/*
 * A linear scan; on a miss std::find returns end(), whose distance is table.size().
 */
#include "table/pair_table.h"

#include <algorithm>
#include <iterator>

std::size_t find_pair(const pair_table& table, const data_pair& probe) {
  return static_cast<std::size_t>(
      std::distance(table.begin(), std::find(table.begin(), table.end(), probe)));
}
