#include "table/pair_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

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

// Loading gives every record its own index, so each pair is found at the one
// place its record stands, whatever order the table is in.
TEST(FindPair, FindsEveryRecordWhereItStandsAfterAnyReordering) {
  pair_table table = {{0, 5}, {1, 7}, {2, 5}, {3, -1}, {4, 7}};
  for (int turn = 0; turn < 5; ++turn) {
    std::rotate(table.begin(), table.begin() + 2, table.end());
    std::swap(table[0], table[3]);
    for (std::size_t place = 0; place < table.size(); ++place) {
      EXPECT_EQ(find_pair(table, table[place]), place);
    }
  }
}

}  // namespace
