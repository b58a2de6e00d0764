#include "table/value_guide.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/support/table_testing.h"

namespace {

// What a search must find, by a walk along the blocks' records.
std::size_t walked_first_at_most(const value_guide& guide, std::int32_t value, std::size_t lo,
                                 std::size_t hi) {
  for (std::size_t block = lo; block <= hi; ++block) {
    for (std::size_t k = guide.block_start(block); k < guide.block_end(block); ++k) {
      if (guide.records()[k].value <= value) return block;
    }
  }
  return value_guide::no_block;
}

std::size_t walked_last_at_least(const value_guide& guide, std::int32_t value, std::size_t lo,
                                 std::size_t hi) {
  for (std::size_t block = hi + 1; block-- > lo;) {
    for (std::size_t k = guide.block_start(block); k < guide.block_end(block); ++k) {
      if (guide.records()[k].value >= value) return block;
    }
  }
  return value_guide::no_block;
}

// The two searches, over every range of blocks and values below, between and
// above the table's, on tables of one block to several levels of the tree.
TEST(ValueGuide, SearchesFindTheNearestBlockThatHoldsSuchAValueOrNone) {
  std::mt19937 random(31);
  for (const std::size_t size :
       {std::size_t{1}, std::size_t{7}, std::size_t{40}, std::size_t{700}}) {
    std::uniform_int_distribution<std::int32_t> pick(-50, 50);
    std::vector<std::int32_t> values(size);
    for (std::int32_t& value : values)
      value = pick(random);
    pair_table table = loaded(values);
    value_guide guide;
    ASSERT_TRUE(guide.build(table.data(), table.size(), 1));
    const std::size_t blocks = guide.block_of(size - 1) + 1;
    for (const std::int32_t value : {-60, -50, -1, 0, 13, 50, 60}) {
      for (std::size_t lo = 0; lo < blocks; lo += 1 + blocks / 17) {
        for (std::size_t hi = lo; hi < blocks; hi += 1 + blocks / 13) {
          SCOPED_TRACE(testing::Message()
                       << size << " records, value " << value << ", blocks " << lo << " to " << hi);
          EXPECT_EQ(guide.first_block_at_most(value, lo, hi),
                    walked_first_at_most(guide, value, lo, hi));
          EXPECT_EQ(guide.last_block_at_least(value, lo, hi),
                    walked_last_at_least(guide, value, lo, hi));
        }
      }
    }
  }
}

// The guide is exact only as long as its user refreshes the blocks it changes.
TEST(ValueGuide, IsExactAgainOnceAChangedBlockIsRefreshed) {
  pair_table table = loaded({5, 1, 9, 3, 7, 2, 8, 6});
  value_guide guide;
  ASSERT_TRUE(guide.build(table.data(), table.size(), 1));
  EXPECT_TRUE(guide.matches_records_for_tests());
  data_pair* const records = table.data();
  records[2].value = -4;
  EXPECT_FALSE(guide.matches_records_for_tests());
  guide.refresh_block(guide.block_of(2));
  EXPECT_TRUE(guide.matches_records_for_tests());
  EXPECT_EQ(guide.first_block_at_most(-4, 0, guide.block_of(7)), guide.block_of(2));

  // So too where the changed block is in a later node of the tree.
  std::vector<std::int32_t> values(64, 5);
  pair_table larger = loaded(values);
  value_guide wider;
  ASSERT_TRUE(wider.build(larger.data(), larger.size(), 1));
  data_pair* const later = larger.data();
  later[40].value = -4;
  EXPECT_FALSE(wider.matches_records_for_tests());
  wider.refresh_block(wider.block_of(40));
  EXPECT_TRUE(wider.matches_records_for_tests());
}

// The work counted is the work done: a search within one node reads that
// node, and a refresh takes one block's records again.
TEST(ValueGuide, CountsTheNodesItReadsAndTheBlocksItRefreshes) {
  pair_table table = loaded({5, 1, 9, 3, 7, 2, 8, 6});
  value_guide guide;
  ASSERT_TRUE(guide.build(table.data(), table.size(), 1));
  const std::size_t last = guide.block_of(7);
  EXPECT_EQ(guide.first_block_at_most(1, 0, last), guide.block_of(1));
  EXPECT_EQ(guide.work_for_tests().nodes_read, 1U);
  EXPECT_EQ(guide.last_block_at_least(8, 0, last), guide.block_of(6));
  EXPECT_EQ(guide.work_for_tests().nodes_read, 2U);
  guide.refresh_block(0);
  EXPECT_EQ(guide.work_for_tests().blocks_refreshed, 1U);
}

// Where there is no memory for the guide, build says so and leaves the guide
// as it was: here it is asked for bounds of more than half of any address
// space.
TEST(ValueGuide, ABuildWithNoMemoryForItLeavesTheGuideAsItWas) {
  pair_table table = loaded({5, 1, 9, 3});
  value_guide guide;
  ASSERT_TRUE(guide.build(table.data(), table.size(), 1));
  EXPECT_FALSE(guide.build(table.data(), SIZE_MAX / 9, 0));
  EXPECT_TRUE(guide.matches_records_for_tests());
  EXPECT_EQ(guide.first_block_at_most(1, 0, guide.block_of(3)), guide.block_of(1));
}

// A far search climbs a node a level and comes down one a level: on 32 blocks
// of two records, two nodes below the top one, a block found in the other
// node of the bottom level costs three nodes, and none found costs two.
TEST(ValueGuide, CountsTheNodesAFarSearchReadsOnEachLevel) {
  const auto nodes_read = [](const value_guide& guide) {
    return guide.work_for_tests().nodes_read;
  };
  std::vector<std::int32_t> values(64, 100);
  values[40] = 1;
  pair_table table = loaded(values);
  value_guide guide;
  ASSERT_TRUE(guide.build(table.data(), table.size(), 1));
  const std::size_t last = guide.block_of(63);
  EXPECT_EQ(guide.first_block_at_most(1, 0, last), guide.block_of(40));
  EXPECT_EQ(nodes_read(guide), 3U);
  EXPECT_EQ(guide.first_block_at_most(0, 0, last), value_guide::no_block);
  EXPECT_EQ(nodes_read(guide), 5U);

  std::vector<std::int32_t> mirrored(64, 1);
  mirrored[20] = 100;
  pair_table other = loaded(mirrored);
  value_guide mirror;
  ASSERT_TRUE(mirror.build(other.data(), other.size(), 1));
  EXPECT_EQ(mirror.last_block_at_least(100, 0, last), mirror.block_of(20));
  EXPECT_EQ(nodes_read(mirror), 3U);
  EXPECT_EQ(mirror.last_block_at_least(101, 0, last), value_guide::no_block);
  EXPECT_EQ(nodes_read(mirror), 5U);
}

}  // namespace
