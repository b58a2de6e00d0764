#ifndef DATAPAIRS_TABLE_PAIR_TABLE_H_
#define DATAPAIRS_TABLE_PAIR_TABLE_H_

#include <cstddef>
#include <vector>

#include "table/data_pair.h"

// The records of one run. Loading only appends, so right after loading the
// record at place p has index p; only the ordering rearranges records.
using pair_table = std::vector<data_pair>;

// Returns the place of the first record equal to `probe`, scanning from the
// front in the table's current order, or table.size() when no record is equal.
std::size_t find_pair(const pair_table& table, const data_pair& probe);

#endif  // DATAPAIRS_TABLE_PAIR_TABLE_H_
