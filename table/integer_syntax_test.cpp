#include "table/integer_syntax.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/io_doubles.h"

namespace {

struct syntax_case {
  std::string input;
  read_status status;
  std::int32_t value;  // when ok
  std::string text;    // the failed token, when not ok
  std::string unread;  // what the read leaves unread
  bool cut = false;    // whether the token was longer than its text
};

void PrintTo(const syntax_case& c, std::ostream* os) {
  *os << '"' << c.input << '"';
}

class IntegerSyntax : public testing::TestWithParam<syntax_case> {};

TEST_P(IntegerSyntax, ReadsOneIntegerAndLeavesTheRest) {
  const syntax_case& c = GetParam();
  string_source source(c.input);
  byte_reader in(source);
  const integer_read read = read_integer(in);
  EXPECT_EQ(read.status, c.status);
  if (c.status == read_status::ok) {
    EXPECT_EQ(read.value, c.value);
  } else {
    EXPECT_EQ(read.text, c.text);
    EXPECT_EQ(read.cut, c.cut);
  }
  EXPECT_EQ(read_rest(in), c.unread);
}

constexpr auto ok = read_status::ok;
constexpr auto eoi = read_status::end_of_input;
constexpr auto nan = read_status::not_an_integer;
constexpr auto range = read_status::out_of_range;

INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerSyntax,
    testing::Values(
        // Numbers, their signs and leading zeros.
        syntax_case{"0", ok, 0, "", ""}, syntax_case{"42 7", ok, 42, "", " 7"},
        syntax_case{"+8", ok, 8, "", ""}, syntax_case{"-8", ok, -8, "", ""},
        syntax_case{"-0", ok, 0, "", ""}, syntax_case{"007", ok, 7, "", ""},
        syntax_case{"000000000000000000000000000000000000002147483647", ok, 2147483647, "", ""},
        // Every kind of white space is skipped, and only white space.
        syntax_case{" \t\n\r\v\f5\n", ok, 5, "", "\n"},
        // The first non-digit ends the number and stays unread.
        syntax_case{"12abc", ok, 12, "", "abc"}, syntax_case{"1.5", ok, 1, "", ".5"},
        syntax_case{"0x10", ok, 0, "", "x10"}, syntax_case{"3-4", ok, 3, "", "-4"},
        // The signed 32-bit range, at and just past both ends.
        syntax_case{"2147483647", ok, 2147483647, "", ""},
        syntax_case{"-2147483648", ok, INT32_MIN, "", ""},
        syntax_case{"2147483648", range, 0, "2147483648", ""},
        syntax_case{"-2147483649", range, 0, "-2147483649", ""},
        syntax_case{"+4294967296 1", range, 0, "+4294967296", " 1"},
        syntax_case{"21474836470", range, 0, "21474836470", ""},
        syntax_case{"99999999999999999999999999999999999999x", range, 0,
                    "99999999999999999999999999999999", "x", true},
        // End of input.
        syntax_case{"", eoi, 0, "", ""}, syntax_case{" \n\t ", eoi, 0, "", ""},
        // Tokens that are not numbers: taken up to white space, and shown cut short.
        syntax_case{"x", nan, 0, "x", ""}, syntax_case{"abc def", nan, 0, "abc", " def"},
        syntax_case{"+", nan, 0, "+", ""}, syntax_case{"- 5", nan, 0, "-", " 5"},
        syntax_case{"+-5", nan, 0, "+-5", ""}, syntax_case{"\xff", nan, 0, "\xff", ""},
        syntax_case{std::string(40, 'q') + " 1", nan, 0, std::string(32, 'q'),
                    std::string(7, 'q') + " 1", true},
        // 32 bytes are shown whole, and a token that ends in dots is no cut one.
        syntax_case{std::string(32, 'q'), nan, 0, std::string(32, 'q'), ""},
        syntax_case{std::string(29, 'q') + "...", nan, 0, std::string(29, 'q') + "...", ""},
        // A cut keeps 32 bytes, whatever character the 32nd begins or
        // continues: where a character ends is the message's to say.
        syntax_case{std::string(31, 'q') + "\xc3\xa9z", nan, 0, std::string(31, 'q') + "\xc3", "z",
                    true},
        syntax_case{std::string(30, 'q') + "\xe2\x82\xacz", nan, 0,
                    std::string(30, 'q') + "\xe2\x82", "z", true},
        syntax_case{std::string(29, 'q') + "\xf0\x9f\x98\x80z", nan, 0,
                    std::string(29, 'q') + "\xf0\x9f\x98", "z", true},
        syntax_case{std::string(30, 'q') + "\xc3\xa9\xc3\xa9", nan, 0,
                    std::string(30, 'q') + "\xc3\xa9", "\xa9", true},
        // Continuation bytes that continue no character are cut as bytes.
        syntax_case{std::string(28, 'q') + std::string(6, '\x80'), nan, 0,
                    std::string(28, 'q') + std::string(4, '\x80'), "\x80", true},
        syntax_case{std::string(31, 'q') + "\x80z", nan, 0, std::string(31, 'q') + "\x80", "",
                    true}));

TEST(IntegerSyntax, OutOfRangeShowsTheSignificantDigitsAndCountsTheZeros) {
  string_source source("-" + std::string(100, '0') + "2147483649 0021474836480000 2147483648");
  byte_reader in(source);
  const integer_read zeros_first = read_integer(in);
  EXPECT_EQ(zeros_first.status, read_status::out_of_range);
  EXPECT_EQ(zeros_first.text, "-2147483649");
  EXPECT_EQ(zeros_first.leading_zeros, 100U);
  const integer_read zeros_around = read_integer(in);
  EXPECT_EQ(zeros_around.text, "21474836480000");
  EXPECT_EQ(zeros_around.leading_zeros, 2U);
  EXPECT_EQ(read_integer(in).leading_zeros, 0U);
}

TEST(IntegerSyntax, ReadsSuccessiveNumbersAcrossLines) {
  string_source source("1\n  -2\t+3\r\n");
  byte_reader in(source);
  EXPECT_EQ(read_integer(in).value, 1);
  EXPECT_EQ(read_integer(in).value, -2);
  EXPECT_EQ(read_integer(in).value, 3);
  EXPECT_EQ(read_integer(in).status, read_status::end_of_input);
}

}  // namespace
