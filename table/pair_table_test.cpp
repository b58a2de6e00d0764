#include "table/pair_table.h"

#include <gtest/gtest.h>

namespace {

TEST(FindPair, EmptyTableGivesTheEndAtOnce) {
  const pair_table table;
  EXPECT_EQ(find_pair(table, data_pair{0, 0}), 0U);
}

TEST(FindPair, MatchesIndexAndValueTogether) {
  // In value order, as the dialogue sees it after the ordering.
  const pair_table table = {{1, 7}, {0, 5}, {2, 5}};
  EXPECT_EQ(find_pair(table, data_pair{1, 7}), 0U);
  EXPECT_EQ(find_pair(table, data_pair{2, 5}), 2U);
  EXPECT_EQ(find_pair(table, data_pair{0, 7}), table.size());  // value found, wrong index
  EXPECT_EQ(find_pair(table, data_pair{1, 5}), table.size());  // index found, wrong value
  EXPECT_EQ(find_pair(table, data_pair{3, 5}), table.size());
}

TEST(FindPair, ReturnsTheFirstOfEqualRecords) {
  const pair_table table = {{4, 1}, {2, 9}, {2, 9}};
  EXPECT_EQ(find_pair(table, data_pair{2, 9}), 1U);
}

}  // namespace
