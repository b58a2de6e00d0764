// The work guard counted from outside the ordering: the instructions that
// order_by_value executes, as valgrind's callgrind counts them, on every shape
// of values, ordinary and crafted, against those it executes on random values
// of the same count. The ordering's own counters (order_by_value_test.cpp)
// hold it to its budget and its bound more tightly; this holds whatever they
// count, or fail to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/program_under_test.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/value_shapes.h"

namespace {

// Large enough that a quadratic ordering executes thousands of times what
// random values cost, and that a bound of n log^2 n shows.
constexpr std::size_t count = std::size_t{1} << 16;

// No shape costs more than this many times what random values cost: the
// plain steps' budget spent, then the guided steps' O(n log^2 n), against the
// plain steps' O(n log n) on random values, at this count, is below it, where
// a quadratic ordering is hundreds of times above (doc/performance.md gives
// the figures).
constexpr double most_times_random = 24;

// The instructions order_once executes on `values`, or 0 where they could
// not be counted.
std::uint64_t instructions_ordering(const std::vector<std::int32_t>& values,
                                    const scratch_directory& directory) {
  const std::string input = directory.path() + "/values";
  const std::string profile = directory.path() + "/profile";
  {
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(values.data()),
               static_cast<std::streamsize>(values.size() * sizeof(std::int32_t)));
  }
  const process_result result = run_process(
      {"valgrind", "--tool=callgrind", "--collect-atstart=no", "--toggle-collect=order_once*",
       "--callgrind-out-file=" + profile, DATAPAIRS_ORDERING_PROBE, input},
      directory.path(), "", 600);
  EXPECT_EQ(result.exit_status, 0) << result.err;
  std::ifstream counted(profile);
  for (std::string line; std::getline(counted, line);) {
    if (line.rfind("totals: ", 0) == 0) return std::stoull(line.substr(8));
  }
  return 0;
}

constexpr auto test_name = shape_test_name<testing::TestParamInfo<value_shape>>;

class OrderingInstructions : public testing::TestWithParam<value_shape> {
 protected:
  void SetUp() override {
    if (program_has_a_sanitizer) GTEST_SKIP() << "valgrind cannot run a sanitizer's build";
    if (program_writes_a_profile)
      GTEST_SKIP() << "the coverage build's instructions are not the program's";
    if (run_process({"valgrind", "--version"}, "/", "").exit_status != 0)
      GTEST_SKIP() << "valgrind is not here";
  }
  scratch_directory directory_;
};

TEST_P(OrderingInstructions, AreAtMostAFewTimesThoseOfRandomValues) {
  const std::uint64_t random =
      instructions_ordering(shape_named("random")->make(count), directory_);
  const std::uint64_t shaped =
      instructions_ordering(GetParam().make(std::min(count, GetParam().most_made)), directory_);
  ASSERT_GT(random, 0U);
  ASSERT_GT(shaped, 0U);
  const double times = static_cast<double>(shaped) / static_cast<double>(random);
  EXPECT_LE(times, most_times_random) << shaped << " instructions, random " << random;
}

INSTANTIATE_TEST_SUITE_P(Shapes, OrderingInstructions, testing::ValuesIn(value_shapes()),
                         test_name);

}  // namespace
