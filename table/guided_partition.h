#ifndef DATAPAIRS_TABLE_GUIDED_PARTITION_H_
#define DATAPAIRS_TABLE_GUIDED_PARTITION_H_

#include <cstddef>
#include <cstdint>
#include <memory>

#include "table/pair_table.h"

// A partition step of the ordering (order_steps.h) with the same result in
// bounded time on any input.
//
// A partition step's left scan stops at the first record, from where it stands,
// whose value is not greater than the partition value's; the right scan at the
// last record whose value is not smaller. The plain steps walk to it record by
// record, which a crafted table makes quadratic. The guided steps keep the least
// and the greatest value of every block of 2^guide_block_shift records, and a tree
// over the blocks that finds the first (or last) block holding such a record in
// O(log n); they walk only within blocks. Records still move exactly as in the
// plain steps, swap for swap, so the result is the same, and a step costs
// O((swaps + 1) * (block size + log n)): O(n log^2 n) for a whole ordering.

// Blocks of 32 records: a guide takes a quarter of a byte a record, and a
// swap-dense step, which must recount the blocks it has left, costs not much
// more than a plain one.
constexpr unsigned guide_block_shift = 5;

// The most levels a guide can have: 16-wide nodes over blocks of one record
// cover any table that fits in memory.
constexpr unsigned guide_max_levels = 17;

// The least and greatest value of each block of a table, in a min/max B-tree of
// 16-wide nodes: level 0 holds a bound for each block, and each level above
// holds one for every 16 entries of the level below, up to a top level of one
// node. A node is one cache line of each array, so a search from a block to a
// far one reads a line a level, and the whole tree is about a sixteenth of the
// table's size. Each level is padded to whole nodes with bounds that no value
// passes.
struct value_guide {
  data_pair* base = nullptr;
  std::size_t size = 0;
  unsigned block_shift = guide_block_shift;        // a block holds 2^block_shift records
  std::size_t lead = 0;                            // records the first block lacks
  unsigned top = 0;                                // the top level
  std::size_t level_start[guide_max_levels] = {};  // where each level begins in the arrays
  std::size_t level_size[guide_max_levels] = {};   // its entries, padding included
  std::size_t entries = 0;                         // of all levels
  std::int32_t* least = nullptr;                   // both aligned to a cache line
  std::int32_t* greatest = nullptr;
  std::unique_ptr<std::int32_t[]> least_storage;
  std::unique_ptr<std::int32_t[]> greatest_storage;
};

// Makes `guide` a guide to the `size` records at `base` as they stand, in blocks
// of 2^block_shift records (smaller blocks only for tests, which want many).
// False, with nothing made, when there is no memory for it.
bool build_value_guide(value_guide& guide, data_pair* base, std::size_t size,
                       unsigned block_shift = guide_block_shift);

// One partition step of [first, last), a range of the guide's table, at the
// partition value p: the same swaps, and the same position returned, as
// order_steps::partition_range(first, last, p, greater_value). The guide is
// exact again when it returns; nothing else may change the table while the
// guide is in use.
data_pair* guided_partition_range(value_guide& guide, data_pair* first, data_pair* last,
                                  data_pair p);

#endif  // DATAPAIRS_TABLE_GUIDED_PARTITION_H_
