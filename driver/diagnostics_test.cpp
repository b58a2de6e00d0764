/*
 * Checks the wording of messages from the inside out: first one failed read, then the quoting of
 * outside text, then the reason for a whole load as it stands in a finished line. Quoting is
 * tested twice, by a table of exact results and by random texts that read_back must turn into
 * their original bytes. The load tests build reports by hand, so no file is read.
 */
#include "driver/diagnostics.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <random>
#include <string>

namespace {

// Builds the result of a read that failed without running the reader; value keeps its default, as
// the descriptions do not use it.
integer_read failed(read_status status, std::string text, std::size_t leading_zeros = 0) {
  integer_read read;
  read.status = status;
  read.text = std::move(text);
  read.leading_zeros = leading_zeros;
  return read;
}

TEST(DescribeFailedRead, QuotesTheTokenAndEscapesWhatATerminalWouldObey) {
  EXPECT_EQ(describe_failed_read(failed(read_status::not_an_integer, "x")),
            "\"x\" is not an integer");
  EXPECT_EQ(describe_failed_read(failed(read_status::out_of_range, "2147483648")),
            "\"2147483648\" is out of range");
  // The token is quoted without its leading zeros, which are told as a count; the next case, with
  // a count of 1, checks the singular "zero".
  EXPECT_EQ(describe_failed_read(failed(read_status::out_of_range, "-2147483649", 100)),
            "\"-2147483649\" (after 100 leading zeros) is out of range");
  EXPECT_EQ(describe_failed_read(failed(read_status::out_of_range, "2147483648", 1)),
            "\"2147483648\" (after 1 leading zero) is out of range");
  EXPECT_EQ(describe_failed_read(failed(read_status::end_of_input, "")), "end of file");
  EXPECT_EQ(describe_failed_read(failed(read_status::not_an_integer, "\x1b[2J")),
            "\"\\x1b[2J\" is not an integer");
}

// Outside text reaches the terminal only as printable characters, and reads
// back to its bytes as a C or Python string literal would.
TEST(Quoting, ShowsPrintableTextAsItIsAndEscapesEveryOtherByte) {
  struct quoting_case {
    std::string text;
    std::string quoted;
    std::string shown_name;  // as a file name is shown
  };
  // Some literals are split because the compiler would otherwise join a following digit to the
  // escape: "\05" is one octal escape and "\x01f" one hex escape. The text with a zero byte is
  // also given its length, 2, since a conversion from a plain literal would stop at the zero. In
  // the results, the f after \x01 becomes \x66 while g stays, as g is no hex digit; the 5 after \n
  // stays too, as \n takes no digits.
  const quoting_case cases[] = {
      {"raw1.dat", "\"raw1.dat\"", "raw1.dat"},
      {"C:\\data\\week \"1\".dat", "\"C:\\\\data\\\\week \\\"1\\\".dat\"",
       "C:\\data\\week \"1\".dat"},
      {"", "\"\"", ""},
      // UTF-8 letters, of two, three and four bytes.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
       "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // Controls that C names by a letter, and the others.
      {"a\nb", "\"a\\nb\"", "\"a\\nb\""},
      {"\r\x1b[1Aforged", "\"\\r\\x1b[1Aforged\"", "\"\\r\\x1b[1Aforged\""},
      {"\x1b]0;x\a", "\"\\x1b]0;x\\a\"", "\"\\x1b]0;x\\a\""},
      {"\x7f\x01", "\"\\x7f\\x01\"", "\"\\x7f\\x01\""},
      // No escape runs on into a hex digit after it.
      {std::string("\0"
                   "5",
                   2),
       "\"\\x00\\x35\"", "\"\\x00\\x35\""},
      {"\x01"
       "f\x01g",
       "\"\\x01\\x66\\x01g\"", "\"\\x01\\x66\\x01g\""},
      {"\n5", "\"\\n5\"", "\"\\n5\""},
      // C1 controls, as UTF-8 and as bytes; Latin-1; malformed UTF-8.
      {"\xc2\x9b"
       "2J",
       "\"\\xc2\\x9b\\x32J\"", "\"\\xc2\\x9b\\x32J\""},
      {"\x9b"
       "2J",
       "\"\\x9b\\x32J\"", "\"\\x9b\\x32J\""},
      {"caf\xe9", "\"caf\\xe9\"", "\"caf\\xe9\""},
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80 \xe2\x82",
       "\"\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe2\\x82\"",
       "\"\\xc0\\xaf \\xed\\xa0\\x80 \\xf4\\x90\\x80\\x80 \\xe2\\x82\""},
      // A name that would look quoted is quoted.
      {"\"a\\nb\"", "\"\\\"a\\\\nb\\\"\"", "\"\\\"a\\\\nb\\\"\""},
  };
  for (const quoting_case& c : cases) {
    // The trace names the case by its quoted form, which is printable even where the text holds
    // controls.
    SCOPED_TRACE(c.quoted);
    EXPECT_EQ(quote(c.text), c.quoted);
    EXPECT_EQ(shown_name(c.text), c.shown_name);
  }
}

// Reads a quoted text back as C reads a string literal, with \x taking at
// most two hex digits as Python does; the rule that a hex digit after \xNN is
// escaped makes C's reading, which takes them all, the same.
std::string read_back(const std::string& shown) {
  std::string bytes;
  // Starts after the opening quote and stops before the closing one, so shown must have both; an
  // escape moves the position on inside the loop.
  for (std::size_t at = 1; at + 1 < shown.size(); ++at) {
    if (shown[at] != '\\') {
      bytes += shown[at];
      continue;
    }
    const char kind = shown[++at];
    const std::string named = "abtnvfr";
    if (kind == 'x') {
      // Takes the two digits after the x: "1b" gives byte 27. Moving on by 2 then leaves the
      // position on the last digit, and the loop's own step passes it.
      bytes += static_cast<char>(std::stoi(shown.substr(at + 1, 2), nullptr, 16));
      at += 2;
    } else if (named.find(kind) != std::string::npos) {
      // The letters stand in the order of their codes, which run from 7 for \a to 13 for \r, so
      // the place in the list is the distance from \a: n is at place 3, and 7 + 3 is 10, the line
      // feed.
      bytes += static_cast<char>('\a' + named.find(kind));
    } else {
      // What is left is an escaped quote or backslash, which stands for itself.
      bytes += kind;
    }
  }
  return bytes;
}

TEST(Quoting, EveryTextReadsBackToItsBytesAndSendsTheTerminalNoControl) {
  // The fixed seed makes a run repeatable with the same standard library, so a failing text can be
  // met again.
  std::mt19937 random(25);
  // The pieces are chosen to meet badly when joined: hex digits in both cases that can follow a
  // \xNN escape, x itself, quotes and backslashes, controls, and whole, cut off and stray UTF-8
  // sequences. The zero byte is built by count, because a string made from the literal "\0" would
  // be empty.
  const std::string pieces[] = {"a",
                                "5",
                                "f",
                                "F",
                                "\"",
                                "\\",
                                "\n",
                                "\a",
                                std::string(1, '\0'),
                                "\x1b",
                                "\x7f",
                                "\x9b",
                                "\xc2\x9b",
                                "\xc3\xa9",
                                "\xe9",
                                "\xe2\x82",
                                "\xf0\x9f\x98\x80",
                                "x"};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int k = 0; k < 20000; ++k) {
    std::string text;
    // Texts have 0 to 8 pieces, so the empty text comes up at every ninth k.
    for (std::size_t n = k % 9; n > 0; --n)
      text += pieces[pick(random)];
    const std::string shown = quote(text);
    ASSERT_EQ(read_back(shown), text) << shown;
    for (const char c : shown) {
      // Where char is signed, the bytes of a UTF-8 letter are negative and would fail the
      // comparison with 0x20; as unsigned they are 0x80 or more and pass.
      const auto byte = static_cast<unsigned char>(c);
      ASSERT_TRUE(byte >= 0x20 && byte != 0x7f) << shown;
    }
    // A name is shown either unchanged or exactly as quote gives it; there is no third form.
    if (shown_name(text) != text) {
      ASSERT_EQ(shown_name(text), shown);
    }
  }
}

TEST(DescribeLoad, OneReasonPerWayALoadFallsShort) {
  // One load report and the full line expected from it. A stop left as {} is described as "end of
  // file"; statuses whose reason does not use the stop leave it so too.
  struct report_case {
    load_status status;
    std::int32_t count;
    std::size_t values_read;
    integer_read stop;
    const char* line;
  };
  const report_case cases[] = {
      {load_status::complete, 3, 3, {}, ""},
      {load_status::count_unreadable,
       0,
       0,
       {},
       "datapairs: raw1.dat: read 0 values: no count: end of file\n"},
      {load_status::count_unreadable, 0, 0, failed(read_status::not_an_integer, "x"),
       "datapairs: raw1.dat: read 0 values: no count: \"x\" is not an integer\n"},
      {load_status::count_unreadable, 0, 0,
       failed(read_status::not_an_integer,
              "\xef\xbb\xbf"
              "3"),
       "datapairs: raw1.dat: read 0 values: no count: the file begins with a UTF-8 byte order "
       "mark\n"},
      {load_status::count_unreadable, 0, 0,
       failed(read_status::not_an_integer,
              "\xff\xfe"
              "3"),
       "datapairs: raw1.dat: read 0 values: no count: the file begins with a UTF-16 byte order "
       "mark; save it as plain text\n"},
      {load_status::count_unreadable, 0, 0, failed(read_status::not_an_integer, "\xfe\xff"),
       "datapairs: raw1.dat: read 0 values: no count: the file begins with a UTF-16 byte order "
       "mark; save it as plain text\n"},
      {load_status::count_negative,
       -4,
       0,
       {},
       "datapairs: raw1.dat: read 0 of -4 values: the count is negative\n"},
      {load_status::values_missing, 4, 1, failed(read_status::not_an_integer, "x"),
       "datapairs: raw1.dat: read 1 of 4 values: \"x\" is not an integer\n"},
      {load_status::values_missing,
       2,
       1,
       {},
       "datapairs: raw1.dat: read 1 of 2 values: end of file\n"},
      {load_status::values_missing,
       1,
       0,
       {},
       "datapairs: raw1.dat: read 0 of 1 value: end of file\n"},
      {load_status::out_of_memory, 5, 1, {}, "datapairs: raw1.dat: out of memory after 1 value\n"},
      {load_status::out_of_memory,
       900000000,
       12000000,
       {},
       "datapairs: raw1.dat: out of memory after 12000000 values\n"},
  };
  for (const report_case& c : cases) {
    load_report report;
    report.status = c.status;
    report.count = c.count;
    report.values_read = c.values_read;
    report.stop = c.stop;
    const std::string reason = describe_load(report);
    // A complete load has an empty reason and must give no line, so message_line is called only
    // for the others.
    EXPECT_EQ(reason.empty() ? "" : message_line("raw1.dat", reason), c.line);
  }
}

TEST(DescribeLoad, AReadThatFailedGivesTheSystemsReason) {
  load_report report;
  report.status = load_status::read_failed;
  report.error = EIO;
  // The words for EIO differ between systems, so the expected line takes them from strerror
  // instead of spelling them out.
  EXPECT_EQ(message_line("raw1.dat", describe_load(report)),
            std::string("datapairs: raw1.dat: ") + std::strerror(EIO) + "\n");
}

}  // namespace
