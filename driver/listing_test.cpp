/*
 * Checks the text list_pairs writes and how it is cut into writes. The sinks stand in for standard
 * output: one collects the text and counts the writes, the other fails after a set number of
 * bytes. Together they show that each record is flushed by itself and that the first error ends
 * the listing.
 */
#include "driver/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "tests/support/io_doubles.h"

namespace {

std::string listed(const pair_table& table) {
  string_sink sink;
  byte_writer out(sink);
  EXPECT_EQ(list_pairs(table, out), 0);
  return sink.text();
}

TEST(ListPairs, WritesPlaceIndexAndValueInPlainDecimal) {
  // 2147483648 does not fit a 32-bit int, so the smallest value is written as a subtraction; it
  // also has the longest form a value can take, 11 characters.
  const pair_table table = {{1, 7}, {0, 5}, {2, -3}, {3, -2147483647 - 1}, {4, 2147483647}};
  EXPECT_EQ(listed(table), "0(1):7\n1(0):5\n2(2):-3\n3(3):-2147483648\n4(4):2147483647\n");
}

TEST(ListPairs, EmptyTableWritesNothing) {
  EXPECT_EQ(listed(pair_table{}), "");
}

TEST(ListPairs, WritesEveryLineOnItsOwn) {
  string_sink sink;
  byte_writer out(sink);
  out.write("===============\n");
  EXPECT_EQ(list_pairs(pair_table{{0, 5}, {1, 7}}, out), 0);
  EXPECT_EQ(sink.writes(), 2U) << "what was held goes out with the first line";
  EXPECT_EQ(sink.text(), "===============\n0(0):5\n1(1):7\n");
}

// A write error at every byte of a listing: it stops at the line that failed,
// says why, and writes nothing after it.
TEST(ListPairs, AWriteErrorAtEveryByteStopsTheListingThere) {
  const pair_table table = {{1, 7}, {0, 5}, {2, -3}};
  const std::string whole = "0(1):7\n1(0):5\n2(2):-3\n";
  // The last round, at the full length of 22 bytes, lets everything through and so covers success.
  for (std::size_t fail_after = 0; fail_after <= whole.size(); ++fail_after) {
    SCOPED_TRACE(testing::Message() << "fails after " << fail_after);
    failing_sink sink(fail_after, ENOSPC);
    byte_writer out(sink);
    const io_error error = list_pairs(table, out);
    if (fail_after < whole.size()) {
      EXPECT_EQ(error, ENOSPC);
      EXPECT_EQ(sink.text(), whole.substr(0, fail_after));
      const std::string written = whole.substr(0, fail_after);
      // Each whole line took one write and the failed one makes one more. Failing after 10 bytes
      // leaves "0(1):7\n1(0": one line end, so two writes.
      const auto lines_written =
          static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
      EXPECT_EQ(sink.writes(), lines_written + 1) << "a line was tried after the failure";
    } else {
      EXPECT_EQ(error, 0);
      EXPECT_EQ(sink.text(), whole);
    }
  }
}

}  // namespace
