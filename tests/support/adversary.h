#ifndef DATAPAIRS_TESTS_SUPPORT_ADVERSARY_H_
#define DATAPAIRS_TESTS_SUPPORT_ADVERSARY_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "table/order_steps.h"
#include "table/pair_table.h"

// The whole ordering with the plain steps alone, partition_range at every
// step: quadratic on unfavourable input.
template <typename Precedes>
void order_records_plainly(data_pair* first, data_pair* last, Precedes precedes) {
  auto plain_step = [precedes](data_pair* from, data_pair* to, const data_pair& p) {
    return order_steps::partition_range(from, to, p, precedes);
  };
  order_steps::order_records(first, last, precedes, plain_step);
}

// Values that drive the plain steps of the ordering quadratic, made by M. D.
// McIlroy's adversary ("A Killer Adversary for Quicksort", 1999): it plays the
// comparisons of the plain steps themselves, giving every value only when a
// comparison needs it, and so that each partition value comes out nearly the
// smallest of its range. Itself quadratic: keep it to about 100 000 values.
inline std::vector<std::int32_t> mcilroy_adversary_values(std::size_t count) {
  // Values not given yet ("gas") compare as the largest; given ones ("solid")
  // count up from 0 in the order they are given.
  const auto gas = static_cast<std::int32_t>(count);
  std::vector<std::int32_t> values(count, gas);
  std::int32_t next_solid = 0;
  std::int32_t candidate = 0;  // the record that looks like the partition value
  auto precedes = [&](const data_pair& a, const data_pair& b) {
    std::int32_t& x = values[static_cast<std::size_t>(a.index)];
    std::int32_t& y = values[static_cast<std::size_t>(b.index)];
    if (x == gas && y == gas) (a.index == candidate ? x : y) = next_solid++;
    if (x == gas) {
      candidate = a.index;
    } else if (y == gas) {
      candidate = b.index;
    }
    return x > y;
  };

  // Each record's index names its value, so the adversary knows which value a
  // copy (the partition value) stands for.
  pair_table table;
  table.reserve(count);
  for (std::size_t k = 0; k < count; ++k)
    table.push_back(data_pair{static_cast<std::int32_t>(k), 0});
  order_records_plainly(table.data(), table.data() + count, precedes);
  return values;
}

// D. R. Musser's median-of-three killer ("Introspective Sorting and Selection
// Algorithms", 1997) for an even count 2k: 1, k+1, 3, k+3, ..., then 2, 4, ..., 2k.
// Its mirror image (negated) troubles a largest-first ordering the other way.
inline std::vector<std::int32_t> musser_killer_values(std::size_t count, bool mirrored) {
  const std::size_t k = count / 2;
  std::vector<std::int32_t> values(count, 0);
  for (std::size_t i = 0; i < k; ++i) {
    if (i % 2 == 0) {
      values[i] = static_cast<std::int32_t>(i + 1);
      if (i + 1 < k) values[i + 1] = static_cast<std::int32_t>(k + i + 1);
    }
    values[k + i] = static_cast<std::int32_t>(2 * (i + 1));
  }
  if (count % 2 == 1) values[count - 1] = static_cast<std::int32_t>(count);
  if (mirrored) {
    for (std::int32_t& value : values)
      value = -value;
  }
  return values;
}

#endif  // DATAPAIRS_TESTS_SUPPORT_ADVERSARY_H_
