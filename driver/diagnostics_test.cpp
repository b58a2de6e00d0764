#include "driver/diagnostics.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

integer_read failed(read_status status, std::string text) {
  integer_read read;
  read.status = status;
  read.text = std::move(text);
  return read;
}

TEST(DescribeFailedRead, QuotesTheTokenAndEscapesWhatATerminalWouldObey) {
  EXPECT_EQ(describe_failed_read(failed(read_status::not_an_integer, "x")),
            "\"x\" is not an integer");
  EXPECT_EQ(describe_failed_read(failed(read_status::out_of_range, "2147483648")),
            "\"2147483648\" is out of range");
  EXPECT_EQ(describe_failed_read(failed(read_status::end_of_input, "")), "end of file");
  EXPECT_EQ(describe_failed_read(failed(read_status::not_an_integer, "\x1b[2J\"\\\xc3\xa9")),
            "\"\\x1b[2J\\x22\\x5c\\xc3\\xa9\" is not an integer");
}

TEST(ReportLoadProblem, OneLinePerKindOfMalformedFile) {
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
  };
  for (const report_case& c : cases) {
    load_report report;
    report.status = c.status;
    report.count = c.count;
    report.values_read = c.values_read;
    report.stop = c.stop;
    std::ostringstream err;
    report_load_problem(err, "raw1.dat", report);
    EXPECT_EQ(err.str(), c.line);
  }
}

}  // namespace
