#ifndef DATAPAIRS_TABLE_ORDER_STEPS_H_
#define DATAPAIRS_TABLE_ORDER_STEPS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "table/order_by_value.h"

// The steps of the ordering, over records that `precedes(a, b)` puts in order:
// a median-of-three quicksort that leaves ranges of insertion_threshold records
// or fewer, then one insertion pass. The order of equal records is part of what
// the program shows, so each step is fixed, ties included. order_by_value runs
// them with greater_value; they take the predicate as a parameter so that a
// benchmark's adversary can play against the very same steps.

namespace order_steps {

// Moves the records before `k` that v precedes one place up and puts v in the
// gap. Nothing bounds the scan from below: a record that v does not precede must
// stand somewhere before `k`.
template <typename Precedes>
void insert_backward(data_pair* k, data_pair v, Precedes precedes) {
  data_pair* j = k;
  while (precedes(v, *(j - 1))) {
    *j = *(j - 1);
    --j;
  }
  *j = v;
}

template <typename Precedes>
void insertion_pass(data_pair* first, const data_pair* last, Precedes precedes) {
  if (first == last) return;
  for (data_pair* m = first + 1; m < last; ++m) {
    const data_pair v = *m;
    if (!precedes(v, *first)) {
      insert_backward(m, v, precedes);
    } else {
      std::move_backward(first, m, m + 1);
      *first = v;
    }
  }
}

template <typename Precedes>
data_pair median_of_three(const data_pair& x, const data_pair& y, const data_pair& z,
                          Precedes precedes) {
  if (precedes(x, y)) {
    if (precedes(y, z)) return y;
    if (precedes(x, z)) return z;
    return x;
  }
  if (precedes(x, z)) return x;
  if (precedes(y, z)) return z;
  return y;
}

// The partition value of [first, last): the median of its first, middle and
// last records.
template <typename Precedes>
data_pair partition_value(const data_pair* first, const data_pair* last, Precedes precedes) {
  return median_of_three(*first, *(first + (last - first) / 2), *(last - 1), precedes);
}

// Splits [first, last) so that no record before the returned position is
// preceded by p and none from it on precedes p. p is a copy of a record of the
// range, and that record stops both scans, so neither needs a bound.
template <typename Precedes>
data_pair* partition_range(data_pair* first, data_pair* last, const data_pair p,
                           Precedes precedes) {
  for (;;) {
    while (precedes(*first, p))
      ++first;
    --last;
    while (precedes(p, *last))
      --last;
    if (last <= first) return first;
    std::swap(*first, *last);
    ++first;
  }
}

// Partitions until every range left is no longer than insertion_threshold. Each
// such range holds values no greater than any range before it.
//
// `work_left` is how many records the loop may still scan in all (the sum of the
// lengths of the ranges it partitions). A range that would pass it goes to
// `finish_range(first, last)` instead, which partitions it by other means and
// returns true; so does every range after it, since the other means may rely on
// the plain steps having left the table alone since. If finish_range returns
// false, there were no other means to be had, and the loop goes on plainly to
// the end without a limit.
template <typename Precedes, typename FinishRange>
void partition_loop(data_pair* first, data_pair* last, Precedes precedes, std::uint64_t& work_left,
                    FinishRange& finish_range) {
  while (last - first > insertion_threshold) {
    const auto count = static_cast<std::uint64_t>(last - first);
    if (count > work_left) {
      if (finish_range(first, last)) {
        work_left = 0;  // every range still to come goes there too
        return;
      }
      work_left = UINT64_MAX;
    }
    work_left -= count;

    const data_pair p = partition_value(first, last, precedes);
    data_pair* const middle = partition_range(first, last, p, precedes);
    if (last - middle <= middle - first) {
      partition_loop(middle, last, precedes, work_left, finish_range);
      last = middle;
    } else {
      partition_loop(first, middle, precedes, work_left, finish_range);
      first = middle;
    }
  }
}

// The whole ordering of [first, last): the partition loop (see there for
// `work_left` and `finish_range`), then the insertion pass.
template <typename Precedes, typename FinishRange>
void order_records(data_pair* first, data_pair* last, Precedes precedes, std::uint64_t work_left,
                   FinishRange& finish_range) {
  if (last - first <= insertion_threshold) {
    insertion_pass(first, last, precedes);
    return;
  }
  partition_loop(first, last, precedes, work_left, finish_range);
  // A largest value now stands within the first insertion_threshold records;
  // ordering them puts it at the front, where it stops every backward scan.
  insertion_pass(first, first + insertion_threshold, precedes);
  for (data_pair* k = first + insertion_threshold; k < last; ++k)
    insert_backward(k, *k, precedes);
}

// A finish_range that has no other means: the loop goes on plainly.
struct no_other_means {
  bool operator()(data_pair* /*first*/, data_pair* /*last*/) const { return false; }
};

}  // namespace order_steps

#endif  // DATAPAIRS_TABLE_ORDER_STEPS_H_
