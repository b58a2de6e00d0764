#ifndef DATAPAIRS_TABLE_ORDER_BY_VALUE_H_
#define DATAPAIRS_TABLE_ORDER_BY_VALUE_H_

#include <cstddef>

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
// the one order that this fixed algorithm gives (a median-of-three quicksort that
// leaves ranges of insertion_threshold records or fewer, then one insertion pass),
// so every build lists ties alike. Allocates nothing; the recursion goes into the
// smaller part, so its depth is at most log2 of the size. Quadratic in the worst case.
void order_by_value(pair_table& table);

#endif  // DATAPAIRS_TABLE_ORDER_BY_VALUE_H_
