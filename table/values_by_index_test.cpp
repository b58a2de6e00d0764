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

// A pair is held where the value read at its index is its value; an index
// outside the table holds nothing. With the values kept, and without them (no
// memory for them: a scan of the table answers), the same answers.
TEST(HoldsPair, AnswersWhetherTheValueReadAtTheIndexIsThePairs) {
  pair_table table = loaded({5, 7, 5, -2147483647 - 1});
  order_by_value(table);
  const values_by_index kept = keep_values_by_index(table);
  struct query_case {
    data_pair pair;  // {index, value}
    bool held;
  };
  const query_case cases[] = {{{0, 5}, true},
                              {{0, 7}, false},
                              {{1, 7}, true},
                              {{1, 5}, false},
                              {{2, 5}, true},
                              {{3, -2147483647 - 1}, true},
                              {{3, 0}, false},
                              {{4, 5}, false},
                              {{-1, 5}, false},
                              {{2147483647, 5}, false},
                              {{-2147483647 - 1, 5}, false}};
  for (const query_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pair.index << " " << c.pair.value);
    EXPECT_EQ(holds_pair(table, kept, c.pair), c.held);
    EXPECT_EQ(holds_pair(table, {}, c.pair), c.held);
  }
}

}  // namespace
