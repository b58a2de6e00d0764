#include "table/values_by_index.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "table/order_by_value.h"
#include "tests/support/table_testing.h"

namespace {

// The values come from each record's own index, whatever order the table is
// in: kept after the ordering, they are the values in the order read.
TEST(ValuesByIndex, KeepsEachValueAtItsRecordsIndex) {
  const std::vector<std::int32_t> read = {5, -3, 7, 5, 2147483647, -2147483647 - 1, 0};
  pair_table table = loaded(read);
  order_by_value(table);
  EXPECT_EQ(keep_values_by_index(table), read);
  EXPECT_EQ(keep_values_by_index(pair_table{}), values_by_index{});
}

// A query is one look at the value read at that index: the answer comes from
// the values kept for the table, not from a scan of it. (Here the records
// disagree with the values, to show which was asked.)
TEST(HoldsPair, LooksAtTheValueKeptForTheIndex) {
  const pair_table table = {{1, 7}, {0, 5}, {2, 5}};
  const values_by_index kept = {6, 7, 5};
  EXPECT_TRUE(holds_pair(table, kept, {0, 6}));
  EXPECT_FALSE(holds_pair(table, kept, {0, 5}));
  EXPECT_TRUE(holds_pair(table, kept, {2, 5}));
  EXPECT_FALSE(holds_pair(table, kept, {3, 5}));
  EXPECT_FALSE(holds_pair(table, kept, {-1, 5}));
  // Without values (no memory for them), a scan gives the answer.
  EXPECT_TRUE(holds_pair(table, {}, {0, 5}));
  EXPECT_FALSE(holds_pair(table, {}, {0, 6}));
}

}  // namespace
