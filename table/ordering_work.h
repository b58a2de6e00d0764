#ifndef DATAPAIRS_TABLE_ORDERING_WORK_H_
#define DATAPAIRS_TABLE_ORDERING_WORK_H_

// The ordering's work, counted: order_by_value with its work budget and its
// guide's blocks as parameters, for the tests and benchmarks that count or
// steer what it does. The program itself calls order_by_value
// (order_by_value.h).

#include <cstddef>
#include <cstdint>

#include "table/pair_table.h"
#include "table/value_guide.h"

// The work of one ordering's partition steps.
struct ordering_work {
  bool guided = false;               // the guided steps took over from the plain ones
  std::uint64_t plain_records = 0;   // records in the ranges that plain steps partitioned
  guide_work guided_work;            // what the guided steps asked of their guide
  std::uint64_t blocks_scanned = 0;  // blocks the guided steps' scans walked in
};

// What order_by_value's budget allows for `count` records, in records of the
// ranges that plain steps partition (plain_work_factor, order_by_value.cpp).
std::uint64_t plain_work_budget(std::size_t count);

// order_by_value with `plain_work` in place of plain_work_budget(table.size())
// (0: guided steps from the first partition; UINT64_MAX: plain steps only)
// and guide blocks of 2^block_shift records. The result is the same.
ordering_work order_by_value_within(pair_table& table, std::uint64_t plain_work,
                                    unsigned block_shift = guide_block_shift);

#endif  // DATAPAIRS_TABLE_ORDERING_WORK_H_
