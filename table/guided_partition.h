#ifndef DATAPAIRS_TABLE_GUIDED_PARTITION_H_
#define DATAPAIRS_TABLE_GUIDED_PARTITION_H_

#include <cstdint>

#include "table/pair_table.h"
#include "table/value_guide.h"

// One partition step of [first, last), a range of the guide's table, at the
// partition value p: the same swaps, and the same position returned, as
// order_steps::partition_range(first, last, p, greater_value), in time bounded
// by its swaps instead of by the records its scans pass. The guide must be
// exact when it is called, and is exact again when it returns; nothing else
// may change the table while the guide is in use. Why it is right, and what it
// costs: the top of guided_partition.cpp. Adds the blocks its scans walked in
// to `blocks_scanned`, for the tests that bound an ordering's work.
data_pair* guided_partition_range(value_guide& guide, data_pair* first, data_pair* last,
                                  data_pair p, std::uint64_t& blocks_scanned);

#endif  // DATAPAIRS_TABLE_GUIDED_PARTITION_H_
