#ifndef DATAPAIRS_TABLE_ORDER_BY_VALUE_H_
#define DATAPAIRS_TABLE_ORDER_BY_VALUE_H_

#include <cstddef>
#include <cstdint>

#include "table/pair_table.h"

// Ranges of at most this many records are never partitioned; insertion orders them.
constexpr std::ptrdiff_t insertion_threshold = 16;

// True when a's value is greater than b's. Only values are compared: this is
// what "a precedes b" means in the ordering.
inline bool greater_value(const data_pair& a, const data_pair& b) {
  return a.value > b.value;
}

// Orders the table in place from the largest value to the smallest; each record
// moves whole, keeping its index. Not stable: records of equal value come out in
// the one order that the fixed steps of order_steps.h give, so every build lists
// ties alike.
//
// Those steps are quadratic on unfavourable input, and a crafted data file can
// steer them there. So once they have scanned plain_work_factor * n * log2(n)
// records, guided steps (guided_partition.h) finish the partitioning with the
// very same result, in O(n log^2 n) time in all, taking about one byte a record
// for that. Ordinary input never gets that far and takes no memory.
void order_by_value(pair_table& table);

// How many records the plain partitioning may scan, in all, before the guided
// steps take over: plain_work_factor * count * ceil(log2(count)).
constexpr std::uint64_t plain_work_factor = 8;
std::uint64_t plain_work_budget(std::size_t count);

// order_by_value with `plain_work` in place of plain_work_budget(table.size()):
// 0 lets the guided steps do all the partitioning; UINT64_MAX, none of it. Their
// guide takes blocks of 2^guide_shift records. The result is the same.
void order_by_value_within(pair_table& table, std::uint64_t plain_work, unsigned guide_shift = 5);

#endif  // DATAPAIRS_TABLE_ORDER_BY_VALUE_H_
