#include "table/order_by_value.h"

#include <algorithm>
#include <utility>

namespace {

// Moves the records before `k` that v precedes one place up and puts v in the
// gap. Nothing bounds the scan from below: a record that v does not precede must
// stand somewhere before `k`.
void insert_backward(data_pair* k, data_pair v) {
  data_pair* j = k;
  while (greater_value(v, *(j - 1))) {
    *j = *(j - 1);
    --j;
  }
  *j = v;
}

void insertion_pass(data_pair* first, const data_pair* last) {
  if (first == last) return;
  for (data_pair* m = first + 1; m < last; ++m) {
    const data_pair v = *m;
    if (!greater_value(v, *first)) {
      insert_backward(m, v);
    } else {
      std::move_backward(first, m, m + 1);
      *first = v;
    }
  }
}

data_pair median_of_three(const data_pair& x, const data_pair& y, const data_pair& z) {
  if (greater_value(x, y)) {
    if (greater_value(y, z)) return y;
    if (greater_value(x, z)) return z;
    return x;
  }
  if (greater_value(x, z)) return x;
  if (greater_value(y, z)) return z;
  return y;
}

// Splits [first, last) so that no record before the returned position is
// preceded by p and none from it on precedes p. p is a copy of a record of the
// range, and that record stops both scans, so neither needs a bound.
data_pair* partition_range(data_pair* first, data_pair* last, const data_pair p) {
  for (;;) {
    while (greater_value(*first, p))
      ++first;
    --last;
    while (greater_value(p, *last))
      --last;
    if (last <= first) return first;
    std::swap(*first, *last);
    ++first;
  }
}

// Partitions until every range left is no longer than insertion_threshold. Each
// such range holds values no greater than any range before it.
void partition_loop(data_pair* first, data_pair* last) {
  while (last - first > insertion_threshold) {
    const data_pair p = median_of_three(*first, *(first + (last - first) / 2), *(last - 1));
    data_pair* const middle = partition_range(first, last, p);
    if (last - middle <= middle - first) {
      partition_loop(middle, last);
      last = middle;
    } else {
      partition_loop(first, middle);
      first = middle;
    }
  }
}

}  // namespace

void order_by_value(pair_table& table) {
  data_pair* const first = table.data();
  data_pair* const last = first + table.size();
  if (last - first <= insertion_threshold) {
    insertion_pass(first, last);
    return;
  }
  partition_loop(first, last);
  // A largest value now stands within the first insertion_threshold records;
  // ordering them puts it at the front, where it stops every backward scan.
  insertion_pass(first, first + insertion_threshold);
  for (data_pair* k = first + insertion_threshold; k < last; ++k)
    insert_backward(k, *k);
}
