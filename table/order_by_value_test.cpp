#include "table/order_by_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "table/order_steps.h"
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
