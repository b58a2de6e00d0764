/*
 * Checks the wording of failed reads and incomplete loads against sentences built from the shared
 * texts in tests/support/program_texts.h. No file or stream is read: the tests fill in
 * integer_read and load_report values by hand and pass them to describe_failed_read and
 * describe_load. The load tests then put the reason through message_line, so that the whole line
 * as printed is compared. The tests share no state and can run in any order.
 */
#include "driver/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/support/program_texts.h"

namespace {

// Builds the result of a read that did not give a number. `text` is the token without its leading
// zeros, which are counted apart: a token of "-", 100 zeros and "2147483649" is given as
// "-2147483649" with 100. By default there are no such zeros and the token is whole.
integer_read failed(read_status status, std::string text, std::size_t leading_zeros = 0,
                    bool cut = false) {
  integer_read read;
  read.status = status;
  read.text = std::move(text);
  read.leading_zeros = leading_zeros;
  read.cut = cut;
  return read;
}

TEST(DescribeFailedRead, QuotesTheTokenAndEscapesWhatATerminalWouldObey) {
  EXPECT_EQ(describe_failed_read(failed(read_status::not_an_integer, "x"), character_set::utf8),
            not_an_integer("\"x\""));
  EXPECT_EQ(
      describe_failed_read(failed(read_status::out_of_range, "2147483648"), character_set::utf8),
      out_of_range("\"2147483648\""));
  // One below the least 32-bit integer, as 2147483648 is one above the greatest. The note on the
  // zeros stands outside the quotes, since they are not in the quoted text.
  EXPECT_EQ(describe_failed_read(failed(read_status::out_of_range, "-2147483649", 100),
                                 character_set::utf8),
            out_of_range("\"-2147483649\" (after 100 leading zeros)"));
  // A single zero takes the singular, "zero".
  EXPECT_EQ(
      describe_failed_read(failed(read_status::out_of_range, "2147483648", 1), character_set::utf8),
      out_of_range("\"2147483648\" (after 1 leading zero)"));
  EXPECT_EQ(describe_failed_read(failed(read_status::end_of_input, ""), character_set::utf8),
            end_of_file);
  // The escape byte becomes \x1b, and the "[" after it stays bare because it is no hex digit.
  EXPECT_EQ(
      describe_failed_read(failed(read_status::not_an_integer, "\x1b[2J"), character_set::utf8),
      not_an_integer("\"\\x1b[2J\""));
}

// A cut token shows the cut after its closing quote, where no token's own
// text can stand: a token that ends in dots reads otherwise.
TEST(DescribeFailedRead, ACutTokenIsMarkedOutsideItsQuotes) {
  const std::string kept = std::string(29, 'a') + "bc.";  // the 32 bytes shown
  EXPECT_EQ(
      describe_failed_read(failed(read_status::not_an_integer, kept, 0, true), character_set::utf8),
      not_an_integer("\"" + kept + "\"..."));
  EXPECT_EQ(
      describe_failed_read(failed(read_status::not_an_integer, "abc..."), character_set::utf8),
      not_an_integer("\"abc...\""));
  // With both marks, the dots come straight after the closing quote and the count of zeros follows
  // them.
  const std::string digits(32, '9');
  EXPECT_EQ(describe_failed_read(failed(read_status::out_of_range, digits, 3, true),
                                 character_set::not_utf8),
            out_of_range("\"" + digits + "\"... (after 3 leading zeros)"));
}

// Where the characters are UTF-8 a cut splits none: one of 2, 3 or 4 bytes
// that the 32nd byte begins or continues goes with the cut; one that ends
// there stays, and so do bytes that continue no character. Where every byte
// is a character, the 32 bytes are shown.
TEST(DescribeFailedRead, ACutSplitsNoCharacter) {
  struct cut_case {
    std::string kept;  // the token's first 32 bytes
    std::string utf8;  // what a UTF-8 message quotes of them
  };
  // The first three rows end in 1 byte of a two-byte character, 2 of a three-byte one and 3 of a
  // four-byte one, so 31, 30 and 29 bytes remain. The other three keep all 32.
  const cut_case cases[] = {
      {std::string(31, 'q') + "\xc3", std::string(31, 'q')},
      {std::string(30, 'q') + "\xe2\x82", std::string(30, 'q')},
      {std::string(29, 'q') + "\xf0\x9f\x98", std::string(29, 'q')},
      {std::string(30, 'q') + "\xc3\xa9", std::string(30, 'q') + "\xc3\xa9"},
      {std::string(28, 'q') + std::string(4, '\x80'),
       std::string(28, 'q') + std::string(4, '\x80')},
      {std::string(32, 'q'), std::string(32, 'q')},
  };
  for (const cut_case& c : cases) {
    const integer_read read = failed(read_status::not_an_integer, c.kept, 0, true);
    // The expected side goes through the same function with the shortened token, still marked as
    // cut, so a row needs to state only the bytes that remain.
    EXPECT_EQ(describe_failed_read(read, character_set::utf8),
              describe_failed_read(failed(read_status::not_an_integer, c.utf8, 0, true),
                                   character_set::utf8))
        << testing::PrintToString(c.kept);
    // Here the start of a character is kept and escaped byte by byte: the first row ends in \xc3,
    // then the closing quote and the dots.
    EXPECT_EQ(describe_failed_read(read, character_set::not_utf8),
              not_an_integer(quote(c.kept, character_set::not_utf8) + "..."))
        << testing::PrintToString(c.kept);
  }
}

TEST(DescribeLoad, OneReasonPerWayALoadFallsShort) {
  struct report_case {
    load_status status;
    std::int32_t count;
    std::size_t values_read;
    integer_read stop;
    std::string line;
  };
  // A default integer_read is expected to read as the end of the input. The byte order marks are
  // separate literals from the "3" because a \x escape takes every hex digit that follows it.
  // "Value" agrees with the announced count in "read 0 of 1 value", but with the number read when
  // memory ran out.
  const report_case cases[] = {
      {load_status::complete, 3, 3, integer_read(), ""},
      {load_status::count_unreadable, 0, 0, integer_read(),
       load_line("raw1.dat", no_count + end_of_file)},
      {load_status::count_unreadable, 0, 0, failed(read_status::not_an_integer, "x"),
       load_line("raw1.dat", no_count + not_an_integer("\"x\""))},
      {load_status::count_unreadable, 0, 0,
       failed(read_status::not_an_integer,
              "\xef\xbb\xbf"
              "3"),
       load_line("raw1.dat", no_count + byte_order_mark("UTF-8"))},
      {load_status::count_unreadable, 0, 0,
       failed(read_status::not_an_integer,
              "\xff\xfe"
              "3"),
       load_line("raw1.dat", no_count + byte_order_mark("UTF-16"))},
      {load_status::count_unreadable, 0, 0,
       failed(read_status::not_an_integer,
              "\xfe\xff"
              "3"),
       load_line("raw1.dat", no_count + byte_order_mark("UTF-16"))},
      {load_status::count_negative, -4, 0, integer_read(),
       load_line("raw1.dat", "read 0 of -4 values: " + count_negative)},
      {load_status::values_missing, 4, 1, failed(read_status::not_an_integer, "x"),
       x_stops_the_load("raw1.dat")},
      {load_status::values_missing, 2, 1, integer_read(),
       load_line("raw1.dat", "read 1 of 2 values: " + end_of_file)},
      {load_status::values_missing, 1, 0, integer_read(),
       load_line("raw1.dat", "read 0 of 1 value: " + end_of_file)},
      {load_status::out_of_memory, 5, 1, integer_read(),
       load_line("raw1.dat", out_of_memory_after("1 value"))},
      {load_status::out_of_memory, 900000000, 12000000, integer_read(),
       load_line("raw1.dat", out_of_memory_after("12000000 values"))},
  };
  for (const report_case& c : cases) {
    load_report report;
    report.status = c.status;
    report.count = c.count;
    report.values_read = c.values_read;
    report.stop = c.stop;
    const std::string reason = describe_load(report, character_set::utf8);
    // A complete load gives an empty reason, which is compared as it is: message_line would still
    // put the program's and the file's names around it.
    EXPECT_EQ(reason.empty() ? "" : message_line("raw1.dat", reason), c.line);
  }
}

// The expected text comes from strerror because the system's words for an error differ between
// platforms. This status takes its reason from `error`, not from `stop`, which is left at its
// default.
TEST(DescribeLoad, AReadThatFailedGivesTheSystemsReason) {
  load_report report;
  report.status = load_status::read_failed;
  report.error = EIO;
  EXPECT_EQ(message_line("raw1.dat", describe_load(report, character_set::utf8)),
            std::string("datapairs: raw1.dat: ") + std::strerror(EIO) + "\n");
}

}  // namespace
