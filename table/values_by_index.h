#ifndef DATAPAIRS_TABLE_VALUES_BY_INDEX_H_
#define DATAPAIRS_TABLE_VALUES_BY_INDEX_H_

#include <cstdint>
#include <vector>

#include "table/pair_table.h"

// The values of the data file by their index, the order in which they were read. The k-th
// value read is the only record with index k, whatever order the table is in,
// so a pair is in the table exactly when its index names a value read and that
// value equals the pair's: one look instead of a scan.
using values_by_index = std::vector<std::int32_t>;

// The values of `table`, each at its record's own index, whatever order the
// table is in: the indices must be those load_pairs gives, 0 to size - 1, each
// once. Empty when there is no memory for them.
values_by_index keep_values_by_index(const pair_table& table);

// Whether `table` holds `probe`: the same answer as find_pair(table, probe) !=
// table.size(), from `values` when they were kept for this table, and by
// find_pair itself when they could not be.
bool holds_pair(const pair_table& table, const values_by_index& values, const data_pair& probe);

#endif  // DATAPAIRS_TABLE_VALUES_BY_INDEX_H_
