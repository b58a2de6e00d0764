/*
 * Runs load_pairs over texts held in memory and compares the table and the report with what each
 * case lists. One group of cases covers how a load ends, others how far the table's capacity may
 * go and whether numbers survive block boundaries. The last group makes the source fail after each
 * possible number of bytes, which fixes the exact byte at which a load stops needing input.
 */
#include "table/data_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/io_doubles.h"
#include "tests/support/table_testing.h"

namespace {

// Loads `text` into `table` through a reader, as the run does.
load_report load_text(const std::string& text, pair_table& table, std::uint64_t input_bytes = 0) {
  string_source source(text);
  byte_reader in(source);
  return load_pairs(in, table, input_bytes);
}

struct load_case {
  std::string file;
  load_status status;
  std::int32_t count;
  std::vector<std::int32_t> values;
  read_status stop;  // how the read that ended the load early failed
  std::string stop_text;
};

// GoogleTest finds this by the argument's type and shows the file's text for a failed case, in
// place of the struct's raw bytes.
void PrintTo(const load_case& c, std::ostream* os) {
  *os << '"' << c.file << '"';
}

class LoadPairs : public testing::TestWithParam<load_case> {};

TEST_P(LoadPairs, LoadsExactlyTheValuesRead) {
  const load_case& c = GetParam();
  pair_table table;
  const load_report report = load_text(c.file, table);
  EXPECT_EQ(table, loaded(c.values));
  EXPECT_EQ(report.status, c.status);
  EXPECT_EQ(report.count, c.count);
  EXPECT_EQ(report.values_read, c.values.size());
  EXPECT_EQ(report.stop.status, c.stop);
  EXPECT_EQ(report.stop.text, c.stop_text);
}

constexpr auto complete = load_status::complete;
constexpr auto missing = load_status::values_missing;
constexpr auto no_count = load_status::count_unreadable;
constexpr auto eoi = read_status::end_of_input;

// What follows the last announced value must not matter: "2 1 2 x" is complete because the loop
// ends before x is read.
INSTANTIATE_TEST_SUITE_P(
    WellFormed, LoadPairs,
    testing::Values(load_case{"3 5 7 5", complete, 3, {5, 7, 5}, eoi, ""},
                    load_case{"3\n\n 5\t7\r\n\v\f5\n", complete, 3, {5, 7, 5}, eoi, ""},
                    load_case{"0", complete, 0, {}, eoi, ""},
                    load_case{"0 1 2", complete, 0, {}, eoi, ""},
                    load_case{"2 1 2 3 4", complete, 2, {1, 2}, eoi, ""},
                    load_case{"2 1 2 x", complete, 2, {1, 2}, eoi, ""},
                    load_case{"3 +8 -8 007", complete, 3, {8, -8, 7}, eoi, ""},
                    load_case{
                        "2 -2147483648 2147483647", complete, 2, {INT32_MIN, INT32_MAX}, eoi, ""}));

// Values read before the failure stay in the table. In "2 12abc" the 12 counts as a whole value,
// and the next read fails on "abc".
INSTANTIATE_TEST_SUITE_P(
    Malformed, LoadPairs,
    testing::Values(
        load_case{"", no_count, 0, {}, eoi, ""}, load_case{"  \n", no_count, 0, {}, eoi, ""},
        load_case{"x 1 2", no_count, 0, {}, read_status::not_an_integer, "x"},
        load_case{"2147483648 1", no_count, 0, {}, read_status::out_of_range, "2147483648"},
        load_case{"-4 1 2", load_status::count_negative, -4, {}, eoi, ""},
        load_case{"2 9", missing, 2, {9}, eoi, ""},
        load_case{"4 1 x 3 4", missing, 4, {1}, read_status::not_an_integer, "x"},
        load_case{"2 5 2147483648", missing, 2, {5}, read_status::out_of_range, "2147483648"},
        load_case{"2 12abc", missing, 2, {12}, read_status::not_an_integer, "abc"},
        load_case{"2000000000 1 2 3", missing, 2000000000, {1, 2, 3}, eoi, ""}));

// With no input length given, nothing is reserved from the count, so the capacity comes from three
// appends alone.
TEST(LoadPairs, HugeCountDoesNotSizeTheTable) {
  pair_table table;
  load_text("2147483647 1 2 3", table);
  EXPECT_EQ(table.size(), 3U);
  EXPECT_LT(table.capacity(), 64U);
}

TEST(LoadPairs, NumbersCrossingBlockBoundariesReadWhole) {
  // Numbers that straddle every likely block size, and one valid number far
  // longer than a block.
  std::string file = "3";
  // Pads the text to 65532 bytes, so that four digits of the number fall before offset 65536 and
  // five after it.
  file += std::string(65536 - file.size() - 4, ' ') + "123456789";
  // Puts the minus sign at offset 131071, the last byte before the boundary, and the digits beyond
  // it.
  file += std::string(131072 - file.size() - 1, '\n') + "-42";
  // Leading zeros make the number long while its value, 77, stays in range.
  file += ' ' + std::string(200000, '0') + "77";
  pair_table table;
  EXPECT_EQ(load_text(file, table).status, complete);
  EXPECT_EQ(table, loaded({123456789, -42, 77}));
}

// The reservation is the smaller of the count and half the length plus one. "3 5 7 5" has 7 bytes,
// which allows 4, so the count of 3 decides; the last case has 505 bytes, which gives 253 for a
// count of 1000, and loads no value at all.
TEST(LoadPairs, TheInputsLengthSizesTheTableOnceAndNoFurther) {
  struct sizing_case {
    std::string file;
    std::size_t capacity_at_most;
  };
  // Each value takes at least two bytes, so the length bounds the records.
  const sizing_case cases[] = {
      {"2147483647 1 2 3", 11},
      {"3 5 7 5", 3},
      {"9 1 2 3 4 5 6 7 8 9", 9},
      {"1000 " + std::string(500, ' '), 253},
  };
  for (const sizing_case& c : cases) {
    pair_table table;
    load_text(c.file, table, c.file.size());
    EXPECT_LE(table.capacity(), c.capacity_at_most) << c.file.substr(0, 20);
    EXPECT_GE(table.capacity(), table.size());
  }
  pair_table table;
  load_text("3 5 7 5", table, 7);
  EXPECT_EQ(table, loaded({5, 7, 5}));
}

// A read error at every byte of a file: the load fails exactly when the error
// comes before the byte that ends the last value it needs, and asks for
// nothing after that byte.
struct failing_load_case {
  std::string file;
  // Includes the byte that ends the last value: "0 1 2" needs 2, the digit and the space after it.
  // Where the end of the file does that, as in "1 12", it is one more than the file's length, so
  // every run of that case must fail.
  std::size_t needed;  // the bytes that must arrive for the load to end
  load_status status;  // how it ends when they do
  std::vector<std::int32_t> values;
};

void PrintTo(const failing_load_case& c, std::ostream* os) {
  *os << '"' << c.file << '"';
}

class LoadPairsReadError : public testing::TestWithParam<failing_load_case> {};

TEST_P(LoadPairsReadError, AtEveryByteIsAFailureOnlyWhileAValueIsStillNeeded) {
  const failing_load_case& c = GetParam();
  for (std::size_t fail_after = 0; fail_after <= c.file.size(); ++fail_after) {
    // Single bytes show exactly how much the load asks for; the whole file in one piece hands the
    // reader bytes beyond the last value together with those it needs.
    for (const std::size_t piece : {std::size_t{1}, c.file.size()}) {
      SCOPED_TRACE(testing::Message() << "fails after " << fail_after << ", pieces of " << piece);
      failing_source source(c.file, fail_after, EIO, piece);
      byte_reader in(source);
      pair_table table;
      const load_report report = load_pairs(in, table);
      // When fail_after equals needed, the ending byte has arrived and the load must finish
      // without meeting the error.
      if (fail_after < c.needed) {
        EXPECT_EQ(report.status, load_status::read_failed);
        EXPECT_EQ(report.error, EIO);
        EXPECT_EQ(source.reads_after_failure(), 0U);
      } else {
        EXPECT_EQ(report.status, c.status);
        EXPECT_EQ(report.error, 0);
        EXPECT_EQ(table, loaded(c.values));
      }
      // Larger pieces may carry bytes past the last value, so the exact count holds only here: "2
      // 1 2 3 4" gives up 6 of its 9 bytes at most.
      if (piece == 1) {
        EXPECT_EQ(source.given(), std::min(fail_after, c.needed)) << "read past the last value";
      }
    }
  }
}

// A load that ends early needs its ending byte too: in "4 1 x 3 4" the sixth byte, the space, ends
// the x that stops it.
INSTANTIATE_TEST_SUITE_P(Files, LoadPairsReadError,
                         testing::Values(failing_load_case{"3 5 7 5\n", 8, complete, {5, 7, 5}},
                                         // The end of the file ends the last value: no failure can
                                         // come after it.
                                         failing_load_case{"1 12", 5, complete, {12}},
                                         failing_load_case{"2 1 2 3 4", 6, complete, {1, 2}},
                                         failing_load_case{"0 1 2", 2, complete, {}},
                                         failing_load_case{
                                             "-4 1", 3, load_status::count_negative, {}},
                                         failing_load_case{"4 1 x 3 4", 6, missing, {1}}));

}  // namespace
