#ifndef DATAPAIRS_TABLE_ORDER_BY_VALUE_H_
#define DATAPAIRS_TABLE_ORDER_BY_VALUE_H_

#include "table/pair_table.h"

// Orders the table in place from the largest value to the smallest; each record
// moves whole, keeping its index. Not stable: records of equal value come out in
// the one order that the fixed steps of order_steps.h give, so every build lists
// ties alike.
//
// Those steps are quadratic on unfavourable input, and a crafted data file can
// steer them there. So they run on an introsort-style work budget: once the
// plain steps have scanned the records it allows (plain_work_budget,
// ordering_work.h), guided steps (guided_partition.h) make the rest of the
// partition steps, with the very same swaps, in O(n log^2 n) time in all,
// taking a quarter of a byte a record for that. Ordinary input never gets that
// far and takes no memory.
void order_by_value(pair_table& table);

#endif  // DATAPAIRS_TABLE_ORDER_BY_VALUE_H_
