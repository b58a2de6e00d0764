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
#include "table/ordering_for_tests.h"
#include "tests/support/adversary.h"
#include "tests/support/lopsided_adversary.h"
#include "tests/support/table_testing.h"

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

// Shapes that trouble quicksorts, at a size where a quadratic blow-up would show.
struct shape {
  const char* name;
  std::int32_t (*value_at)(std::int32_t k, std::int32_t n);
};

class OrderByValueShapes : public testing::TestWithParam<shape> {};

TEST_P(OrderByValueShapes, OrdersOneHundredThousandRecords) {
  constexpr std::int32_t n = 100000;
  std::vector<std::int32_t> values(n);
  for (std::int32_t k = 0; k < n; ++k)
    values[static_cast<std::size_t>(k)] = GetParam().value_at(k, n);
  expect_ordered_permutation(loaded(values));
}

INSTANTIATE_TEST_SUITE_P(
    Adversarial, OrderByValueShapes,
    testing::Values(
        shape{"ascending", [](std::int32_t k, std::int32_t) { return k; }},
        shape{"descending", [](std::int32_t k, std::int32_t n) { return n - k; }},
        shape{"all_equal", [](std::int32_t, std::int32_t) { return 7; }},
        shape{"organ_pipe", [](std::int32_t k, std::int32_t n) { return k < n / 2 ? k : n - k; }},
        shape{"sawtooth", [](std::int32_t k, std::int32_t) { return k % 1000; }},
        shape{"few_distinct", [](std::int32_t k, std::int32_t) { return (k * 7919) % 5; }}),
    [](const testing::TestParamInfo<shape>& info) { return info.param.name; });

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
         block * static_cast<double>(guided.blocks_scanned + guided.blocks_refreshed) +
         16.0 * static_cast<double>(guided.nodes_read);
}

std::vector<std::int32_t> uniform_values(std::size_t n, std::int32_t largest) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<std::int32_t> pick(0, largest);
  std::vector<std::int32_t> values(n);
  for (std::int32_t& value : values)
    value = pick(random);
  return values;
}

std::vector<std::int32_t> organ_pipe_values(std::size_t n) {
  std::vector<std::int32_t> values(n);
  for (std::size_t k = 0; k < n; ++k)
    values[k] = static_cast<std::int32_t>(k < n / 2 ? k : n - k);
  return values;
}

std::vector<std::int32_t> sawtooth_values(std::size_t n) {
  std::vector<std::int32_t> values(n);
  for (std::size_t k = 0; k < n; ++k)
    values[k] = static_cast<std::int32_t>(k % 1024);
  return values;
}

struct guarded_shape {
  const char* name;
  std::vector<std::int32_t> (*values)(std::size_t n);
  std::size_t count;
};

void PrintTo(const guarded_shape& s, std::ostream* os) {
  *os << s.name << " of " << s.count;
}

std::string shape_name(const testing::TestParamInfo<guarded_shape>& info) {
  return info.param.name;
}

class OrdinaryOrderingWork : public testing::TestWithParam<guarded_shape> {};

// Ordinary input stays on the plain steps, within their budget.
TEST_P(OrdinaryOrderingWork, NeverTripsTheBudget) {
  const std::size_t n = GetParam().count;
  pair_table table = loaded(GetParam().values(n));
  const ordering_work work = order_by_value_within(table, plain_work_budget(n));
  EXPECT_FALSE(work.guided);
  EXPECT_LE(work.plain_records, plain_work_budget(n));
}

constexpr std::size_t million = 1000000;

INSTANTIATE_TEST_SUITE_P(
    Shapes, OrdinaryOrderingWork,
    testing::Values(
        guarded_shape{"random", [](std::size_t n) { return uniform_values(n, INT32_MAX); },
                      million},
        guarded_shape{"few_distinct", [](std::size_t n) { return uniform_values(n, 7); }, million},
        guarded_shape{
            "ordered",
            [](std::size_t n) { return counting(0, 1 - static_cast<std::int32_t>(n), -1); },
            million},
        guarded_shape{
            "reversed",
            [](std::size_t n) { return counting(0, static_cast<std::int32_t>(n) - 1, 1); },
            million},
        guarded_shape{"all_equal", [](std::size_t n) { return std::vector<std::int32_t>(n, 7); },
                      million},
        guarded_shape{"organ_pipe", organ_pipe_values, million}),
    shape_name);

// The whole ordering's work, plain and guided steps together, stays within
// c n log2^2 n on every input. The largest measured is 1.43, on McIlroy's
// adversary; with the budget removed it is 73 there and 135 on the lopsided
// adversary, and with a linear search in place of the tree's 3.4 and 3.7.
constexpr double work_constant = 2;

class CraftedOrderingWork : public testing::TestWithParam<guarded_shape> {};

TEST_P(CraftedOrderingWork, StaysWithinCNLog2SquaredN) {
  const std::size_t n = GetParam().count;
  pair_table table = loaded(GetParam().values(n));
  const ordering_work work = order_by_value_within(table, plain_work_budget(n));
  const double log2_n = std::log2(static_cast<double>(n));
  EXPECT_LE(records_read(work) / (static_cast<double>(n) * log2_n * log2_n), work_constant);
}

// McIlroy's adversary is quadratic to make: it is kept small. The others are
// made in linear time, at a size where a search that is not logarithmic shows.
constexpr std::size_t crafted_count = std::size_t{1} << 18;

INSTANTIATE_TEST_SUITE_P(
    Shapes, CraftedOrderingWork,
    testing::Values(guarded_shape{"mcilroy", mcilroy_adversary_values, std::size_t{1} << 15},
                    guarded_shape{"musser_mirrored",
                                  [](std::size_t n) { return musser_killer_values(n, true); },
                                  crafted_count},
                    guarded_shape{"sawtooth", sawtooth_values, crafted_count},
                    guarded_shape{"lopsided_5e_2",
                                  [](std::size_t n) { return peel_then_sparse_values(n, 0.05); },
                                  crafted_count},
                    guarded_shape{"lopsided_2e_3",
                                  [](std::size_t n) { return peel_then_sparse_values(n, 0.002); },
                                  crafted_count},
                    guarded_shape{"lopsided_2e_4",
                                  [](std::size_t n) { return peel_then_sparse_values(n, 0.0002); },
                                  crafted_count},
                    guarded_shape{"lopsided_1e_6",
                                  [](std::size_t n) { return peel_then_sparse_values(n, 1e-6); },
                                  crafted_count}),
    shape_name);

}  // namespace
