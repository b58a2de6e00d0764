#include "table/guided_partition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "table/order_steps.h"
#include "table/ordering_work.h"
#include "tests/support/adversary.h"
#include "tests/support/lopsided_adversary.h"
#include "tests/support/table_testing.h"

namespace {

constexpr std::uint64_t plain_only = UINT64_MAX;
constexpr std::uint64_t guided_only = 0;

pair_table ordered(pair_table table, std::uint64_t plain_work,
                   unsigned guide_shift = guide_block_shift) {
  order_by_value_within(table, plain_work, guide_shift);
  return table;
}

// Partitions the `count` records of `input` from `first` at the record
// `first + p`, with the plain step and with the guided step over blocks of
// 2^shift records, the guide covering the table from `guide_from` on: the same
// records in the same places, the same position (stored in `middle`, counted
// from `first`), and a guide that is exact again.
void expect_guided_as_plain(const pair_table& input, std::size_t first, std::size_t count,
                            std::size_t p, unsigned shift, std::ptrdiff_t& middle,
                            std::size_t guide_from = 0) {
  pair_table plain = input;
  data_pair* const plain_first = plain.data() + first;
  data_pair* const plain_middle =
      order_steps::partition_range(plain_first, plain_first + count, plain_first[p], greater_value);

  pair_table guided = input;
  value_guide guide;
  ASSERT_TRUE(guide.build(guided.data() + guide_from, guided.size() - guide_from, shift));
  data_pair* const guided_first = guided.data() + first;
  std::uint64_t scanned = 0;
  data_pair* const guided_middle =
      guided_partition_range(guide, guided_first, guided_first + count, guided_first[p], scanned);

  ASSERT_EQ(guided, plain);
  ASSERT_EQ(guided_middle - guided_first, plain_middle - plain_first);
  middle = plain_middle - plain_first;
  ASSERT_TRUE(guide.matches_records_for_tests());
}

// Every table of up to 8 values over three values, between records that are not
// part of the range, with every record of the range as the partition value, and
// blocks of 1, 2 and 4 records so that the tree is asked: the same swaps, the
// same position, and a guide that is exact again.
TEST(GuidedPartitionRange, MakesThePlainStepsSwapsForEveryPartitionValue) {
  const std::vector<std::int32_t> outside = {1, 0, 2};
  for (unsigned shift = 0; shift <= 2; ++shift) {
    for (std::size_t n = 1; n <= 8; ++n) {
      std::size_t tables = 1;
      for (std::size_t k = 0; k < n; ++k)
        tables *= 3;
      for (std::size_t code = 0; code < tables; ++code) {
        std::vector<std::int32_t> values = outside;
        for (std::size_t k = 0, rest = code; k < n; ++k, rest /= 3)
          values.push_back(static_cast<std::int32_t>(rest % 3));
        values.insert(values.end(), outside.begin(), outside.end());
        const pair_table input = loaded(values);
        for (std::size_t p = 0; p < n; ++p) {
          SCOPED_TRACE(testing::Message() << "shift " << shift << ", n " << n << ", table " << code
                                          << ", partition value at " << p);
          std::ptrdiff_t middle = 0;
          ASSERT_NO_FATAL_FAILURE(
              expect_guided_as_plain(input, outside.size(), n, p, shift, middle));
        }
      }
    }
  }
}

// Blocks of four. The left scan finds its first stop block (the second block)
// and looks up the next (the fifth: small values only). Before the left scan
// leaves the second block, the right scan has come down past the fifth, which
// holds nothing for it, into the fourth. The left scan's next stop is then in
// the right scan's block, not in the one it looked up.
TEST(GuidedPartitionRange, StopsWhereTheRightScanStandsWhenItHasOvertakenTheLookAhead) {
  const std::vector<std::int32_t> values = {2, 2, 2, 2, 0, 0, 0, 2, 2, 2, 2, 2,
                                            2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 1, 2};
  std::ptrdiff_t middle = 0;
  ASSERT_NO_FATAL_FAILURE(expect_guided_as_plain(loaded(values), 0, values.size(), 22, 2, middle));
  EXPECT_EQ(middle, 15);
}

// Blocks of one record, so that every record is a block. A scan goes on from
// a stop into the next block, but from a block with no stop it asks the guide
// for its next one: where a single block lies between the scans and holds no
// stop for it, the scan leaps that block too, and makes the same swaps.
TEST(GuidedPartitionRange, LeapsTheOneBlockBetweenTheScansWhenItHoldsNoStop) {
  // The partition value is the 2. In the first, the left scan leaps the block
  // of the second 3; in the second, the right scan leaps the block of the 0.
  const std::vector<std::int32_t> cases[] = {{3, 0, 3, 3, 2, 0}, {0, 2, 0, 1, 3}};
  for (const std::vector<std::int32_t>& values : cases) {
    SCOPED_TRACE(testing::PrintToString(values));
    const auto p =
        static_cast<std::size_t>(std::find(values.begin(), values.end(), 2) - values.begin());
    std::ptrdiff_t middle = 0;
    ASSERT_NO_FATAL_FAILURE(expect_guided_as_plain(loaded(values), 0, values.size(), p, 0, middle));
  }
}

// Stops far apart on both sides: the left scan meets a small value once in
// `gap` records of large ones, the right scan a large value once in `gap` of
// small ones, so that each stop is a long way up the tree from the last and the
// next one is looked up ahead of the scan.
TEST(GuidedPartitionRange, MakesThePlainStepsSwapsWhereStopsLieFarApart) {
  const std::size_t n = 40000;
  for (const unsigned shift : {0U, 2U, guide_block_shift}) {
    for (const std::size_t gap : {3, 100, 1000, 7000}) {
      std::vector<std::int32_t> values(n);
      for (std::size_t k = 0; k < n; ++k) {
        const bool stop = k % gap == gap / 2;
        values[k] = (k < n / 2) == stop ? 0 : 3;
      }
      values[n / 2] = 2;  // the partition value, which both scans stop at
      SCOPED_TRACE(testing::Message() << "shift " << shift << ", gap " << gap);
      std::ptrdiff_t middle = 0;
      ASSERT_NO_FATAL_FAILURE(expect_guided_as_plain(loaded(values), 0, n, n / 2, shift, middle));
    }
  }
}

// Blocks begin on cache lines, so where the table starts within a line
// decides how many records the first block lacks: every start, with blocks
// smaller and larger than a line.
TEST(GuidedPartitionRange, MakesThePlainStepsSwapsWhereverTheTableStartsInALine) {
  std::mt19937 random(4);
  std::uniform_int_distribution<std::int32_t> pick(0, 40);
  std::vector<std::int32_t> values(3000);
  for (std::int32_t& value : values)
    value = pick(random);
  const pair_table input = loaded(values);
  for (const unsigned shift : {2U, guide_block_shift}) {
    for (std::size_t from = 0; from < 8; ++from) {
      for (const std::size_t p : {std::size_t{0}, std::size_t{100}, std::size_t{2000}}) {
        SCOPED_TRACE(testing::Message()
                     << "shift " << shift << ", guide from " << from << ", p " << p);
        std::ptrdiff_t middle = 0;
        ASSERT_NO_FATAL_FAILURE(
            expect_guided_as_plain(input, from, values.size() - from, p, shift, middle, from));
      }
    }
  }
}

// Tables of more than insertion_threshold records are partitioned; with no
// plain work allowed, the guided steps do every partition.
TEST(GuidedOrdering, EqualsThePlainOrderingOnEveryZeroOneTableOf17To20Records) {
  for (std::size_t n = 17; n <= 20; ++n) {
    for (std::uint32_t bits = 0; bits < (1U << n); ++bits) {
      pair_table input(n);
      for (std::size_t k = 0; k < n; ++k)
        input[k] =
            data_pair{static_cast<std::int32_t>(k), static_cast<std::int32_t>(bits >> k & 1)};
      const pair_table plain = ordered(input, plain_only);
      for (const unsigned shift : {0U, guide_block_shift}) {
        if (ordered(input, guided_only, shift) != plain) {
          FAIL() << "n " << n << ", bits " << bits << ", shift " << shift;
        }
      }
    }
  }
}

// Heavy ties at many sizes, and the switch from plain to guided steps at
// several points of the work.
TEST(GuidedOrdering, EqualsThePlainOrderingOnRandomTablesWhereverItTakesOver) {
  std::mt19937 random(20261215);
  const std::size_t sizes[] = {17, 18, 33, 64, 65, 100, 257, 1000, 4097, 30000};
  const std::int32_t spreads[] = {2, 3, 10, 1000};
  for (const std::size_t n : sizes) {
    for (const std::int32_t spread : spreads) {
      std::uniform_int_distribution<std::int32_t> pick(0, spread - 1);
      std::vector<std::int32_t> values(n);
      for (std::int32_t& value : values)
        value = pick(random);
      const pair_table input = loaded(values);
      const pair_table plain = ordered(input, plain_only);
      const std::uint64_t budgets[] = {guided_only, n, 4 * n, 16 * n, plain_work_budget(n)};
      for (const std::uint64_t budget : budgets) {
        for (const unsigned shift : {0U, 2U, guide_block_shift}) {
          ASSERT_EQ(ordered(input, budget, shift), plain)
              << "n " << n << ", spread " << spread << ", budget " << budget << ", shift " << shift;
        }
      }
    }
  }
}

struct adversarial_case {
  const char* name;
  std::vector<std::int32_t> values;
};

class GuidedOrderingAdversarial : public testing::TestWithParam<adversarial_case> {};

TEST_P(GuidedOrderingAdversarial, EqualsThePlainOrdering) {
  const pair_table input = loaded(GetParam().values);
  const pair_table plain = ordered(input, plain_only);
  EXPECT_TRUE(std::is_sorted(plain.begin(), plain.end(), greater_value));
  for (const unsigned shift : {0U, guide_block_shift}) {
    EXPECT_EQ(ordered(input, guided_only, shift), plain) << "shift " << shift;
    EXPECT_EQ(ordered(input, plain_work_budget(input.size()), shift), plain) << "shift " << shift;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GuidedOrderingAdversarial,
    testing::Values(adversarial_case{"mcilroy", mcilroy_adversary_values(5000)},
                    adversarial_case{"mcilroy_odd", mcilroy_adversary_values(4999)},
                    adversarial_case{"musser", musser_killer_values(5000, false)},
                    adversarial_case{"musser_mirrored", musser_killer_values(5000, true)},
                    adversarial_case{"lopsided_dense", peel_then_sparse_values(5000, 0.05)},
                    adversarial_case{"lopsided_sparse", peel_then_sparse_values(5000, 0.001)},
                    adversarial_case{"lopsided_peeling", peel_then_sparse_values(4999, 1e-6)}),
    [](const testing::TestParamInfo<adversarial_case>& info) { return info.param.name; });

// The lopsided adversary gives every value once, and spends the budget: the
// guided steps take over on what it makes.
TEST(LopsidedAdversary, GivesEachValueOnceAndSpendsTheBudget) {
  for (const double share : {0.05, 0.001, 1e-6}) {
    std::vector<std::int32_t> values = peel_then_sparse_values(20000, share);
    pair_table table = loaded(values);
    EXPECT_TRUE(order_by_value_within(table, plain_work_budget(values.size())).guided)
        << "share " << share;
    std::sort(values.begin(), values.end());
    for (std::size_t k = 0; k < values.size(); ++k)
      ASSERT_EQ(values[k], static_cast<std::int32_t>(k)) << "share " << share;
  }
}

// The budget is spent on an adversary's values, which would take the plain
// steps far beyond it, and not on a shuffle of the same values.
TEST(GuidedOrdering, TakesOverFromThePlainStepsOnlyOnUnfavourableInput) {
  const std::vector<std::int32_t> values = mcilroy_adversary_values(20000);
  const std::uint64_t budget = plain_work_budget(values.size());

  // The work the plain steps do, counted as the budget counts it: the records
  // of every range partitioned.
  auto plain_work = [](const std::vector<std::int32_t>& of) {
    pair_table table = loaded(of);
    std::uint64_t scanned = 0;
    auto counting_step = [&scanned](data_pair* first, data_pair* last, const data_pair& p) {
      scanned += static_cast<std::uint64_t>(last - first);
      return order_steps::partition_range(first, last, p, greater_value);
    };
    order_steps::order_records(table.data(), table.data() + table.size(), greater_value,
                               counting_step);
    return scanned;
  };
  std::mt19937 random(7);
  std::vector<std::int32_t> shuffled = values;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  EXPECT_GT(plain_work(values), 4 * budget);
  EXPECT_LT(plain_work(shuffled), budget / 2);

  pair_table crafted = loaded(values);
  EXPECT_TRUE(order_by_value_within(crafted, budget).guided);
  pair_table random_order = loaded(shuffled);
  const ordering_work work = order_by_value_within(random_order, budget);
  EXPECT_FALSE(work.guided);
  // The ordering's own count of its plain work is the one made outside it.
  EXPECT_EQ(work.plain_records, plain_work(shuffled));
}

}  // namespace
