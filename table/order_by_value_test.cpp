#include "table/order_by_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "table/order_steps.h"
#include "table/ordering_work.h"
#include "tests/support/table_testing.h"
#include "tests/support/value_shapes.h"

namespace {

std::vector<std::int32_t> indices_of(const pair_table& table) {
  std::vector<std::int32_t> indices;
  for (const data_pair& record : table)
    indices.push_back(record.index);
  return indices;
}

std::vector<std::int32_t> counting(std::int32_t from, std::int32_t to, std::int32_t step) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = from; step > 0 ? n <= to : n >= to; n += step)
    numbers.push_back(n);
  return numbers;
}

// Orders a copy of `input` (in load order) and checks that it holds the same
// records, from the largest value to the smallest.
void expect_ordered_permutation(const pair_table& input) {
  pair_table table = input;
  order_by_value(table);
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(), greater_value));
  std::sort(table.begin(), table.end(),
            [](const data_pair& a, const data_pair& b) { return a.index < b.index; });
  EXPECT_EQ(table, input);
}

// The order of equal values is part of what the program shows, so these pin it.
struct tie_case {
  const char* name;
  std::vector<std::int32_t> values;
  std::vector<std::int32_t> indices;
};

class OrderByValueTies : public testing::TestWithParam<tie_case> {};

TEST_P(OrderByValueTies, ComeOutInTheFixedOrder) {
  pair_table table = loaded(GetParam().values);
  order_by_value(table);
  EXPECT_EQ(indices_of(table), GetParam().indices);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrderByValueTies,
    testing::Values(
        tie_case{"three", {5, 7, 5}, {1, 0, 2}},
        tie_case{"sixteen_equal_keep_order", std::vector<std::int32_t>(16, 5), counting(0, 15, 1)},
        tie_case{"seventeen_equal_reverse", std::vector<std::int32_t>(17, 5), counting(16, 0, -1)},
        tie_case{"twenty_ascending", counting(0, 19, 1), counting(19, 0, -1)},
        tie_case{"twenty_of_three_values",
                 {3, 1, 3, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3},
                 {19, 16, 13, 10, 7, 4, 2, 0, 6, 9, 3, 12, 15, 18, 5, 8, 11, 14, 1, 17}},
        tie_case{"extremes", {0, INT32_MIN, INT32_MAX, -1, 1}, {2, 4, 0, 3, 1}},
        tie_case{"one", {9}, {0}}, tie_case{"empty", {}, {}}),
    [](const testing::TestParamInfo<tie_case>& info) { return info.param.name; });

TEST(OrderByValue, KeepsEachIndexWithItsValue) {
  pair_table table = loaded({-3, 40, 7, 40, -2147483647 - 1, 2147483647, 0});
  order_by_value(table);
  const pair_table expected = {{5, 2147483647},     {1, 40}, {3, 40}, {2, 7}, {6, 0}, {0, -3},
                               {4, -2147483647 - 1}};
  EXPECT_EQ(table, expected);
}

// Whatever the size and the spread of values, the result is the same records in
// non-increasing value order.
TEST(OrderByValue, RandomTablesComeOutAsOrderedPermutations) {
  std::mt19937 random(20261215);
  const std::size_t sizes[] = {2, 3, 15, 16, 17, 18, 31, 32, 33, 64, 100, 257, 1000, 4096, 20000};
  const std::int64_t spreads[] = {1, 2, 3, 10, 1000, std::int64_t{1} << 32};
  for (const std::size_t size : sizes) {
    for (const std::int64_t spread : spreads) {
      std::uniform_int_distribution<std::int64_t> pick(INT32_MIN, INT32_MIN + spread - 1);
      std::vector<std::int32_t> values(size);
      for (auto& value : values)
        value = static_cast<std::int32_t>(pick(random));
      SCOPED_TRACE(testing::Message() << "size " << size << ", spread " << spread);
      expect_ordered_permutation(loaded(values));
    }
  }
}

}  // namespace

namespace {

constexpr auto test_name = shape_test_name<testing::TestParamInfo<value_shape>>;

// Every shape, ordinary and crafted, at a size where a quadratic blow-up would show.
class OrderByValueShapes : public testing::TestWithParam<value_shape> {};

TEST_P(OrderByValueShapes, OrdersOneHundredThousandRecords) {
  expect_ordered_permutation(
      loaded(GetParam().make(std::min<std::size_t>(100000, GetParam().most_made))));
}

INSTANTIATE_TEST_SUITE_P(Every, OrderByValueShapes, testing::ValuesIn(value_shapes()), test_name);

}  // namespace

// The work guard: the ordering's work, counted, on ordinary shapes and on
// inputs crafted against each kind of step, at sizes where losing the
// O(n log^2 n) bound shows. Counting instead of timing holds on a shared machine.

namespace {

// The records and bounds an ordering's partition steps read: every record of
// a range a plain step partitions; every record of a block a guided scan walks
// in or refreshes; every bound of a node a search reads.
double records_read(const ordering_work& work) {
  const double block = std::size_t{1} << guide_block_shift;
  const guide_work& guided = work.guided_work;
  return static_cast<double>(work.plain_records) +
         block * static_cast<double>(work.blocks_scanned + guided.blocks_refreshed) +
         16.0 * static_cast<double>(guided.nodes_read);
}

std::vector<value_shape> shapes_where(bool within_plain_budget) {
  std::vector<value_shape> found;
  for (const value_shape& shape : value_shapes()) {
    if (shape.within_plain_budget == within_plain_budget) found.push_back(shape);
  }
  return found;
}

class OrdinaryOrderingWork : public testing::TestWithParam<value_shape> {};

// Ordinary input stays on the plain steps, within their budget.
TEST_P(OrdinaryOrderingWork, NeverTripsTheBudget) {
  constexpr std::size_t n = 1000000;
  pair_table table = loaded(GetParam().make(n));
  const ordering_work work = order_by_value_within(table, plain_work_budget(n));
  EXPECT_FALSE(work.guided);
  EXPECT_LE(work.plain_records, plain_work_budget(n));
}

INSTANTIATE_TEST_SUITE_P(Shapes, OrdinaryOrderingWork, testing::ValuesIn(shapes_where(true)),
                         test_name);

// The whole ordering's work, plain and guided steps together, stays within
// c n log2^2 n on every input; doc/performance.md gives the constants measured.
constexpr double work_constant = 2;

class CraftedOrderingWork : public testing::TestWithParam<value_shape> {};

// At a size where a search that is not logarithmic shows; McIlroy's adversary,
// quadratic to make, is kept smaller.
TEST_P(CraftedOrderingWork, StaysWithinCNLog2SquaredN) {
  const std::size_t n = std::min(std::size_t{1} << 18, GetParam().most_made);
  pair_table table = loaded(GetParam().make(n));
  const ordering_work work = order_by_value_within(table, plain_work_budget(n));
  const double log2_n = std::log2(static_cast<double>(n));
  EXPECT_LE(records_read(work) / (static_cast<double>(n) * log2_n * log2_n), work_constant);
  // Where the budget trips, the guided steps' work is in the count.
  if (work.guided) {
    EXPECT_GT(work.guided_work.nodes_read, 0U);
    EXPECT_GT(work.blocks_scanned, 0U);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, CraftedOrderingWork, testing::ValuesIn(shapes_where(false)),
                         test_name);

}  // namespace
