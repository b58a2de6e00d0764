// The ordering's time on each shape of input against its time on random values
// of the same count, the runs alternating (shape, random, shape, ...) in one
// process so that both see the same machine; prints the medians and their
// ratio. The crafted shapes must stay within 3 times random.
//
//   ordering_ratio COUNT [RUNS [SHAPE...]]
//
// SHAPE is one of few_distinct, ordered, reversed, all_equal, organ_pipe,
// sawtooth, mcilroy (quadratic to make: 100 000 values take seconds, a million
// minutes), musser_mirrored, or lopsided:SHARE for the lopsided adversary with
// that share on the small side. Without shapes, all but mcilroy, and the
// lopsided adversary at shares from 0.05 to 0.000001.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "table/order_by_value.h"

namespace {

struct named_shape {
  const char* name;
  value_shape shape;
};

constexpr named_shape shapes[] = {
    {"few_distinct", value_shape::few_distinct},
    {"ordered", value_shape::ordered},
    {"reversed", value_shape::reversed},
    {"all_equal", value_shape::all_equal},
    {"organ_pipe", value_shape::organ_pipe},
    {"sawtooth", value_shape::sawtooth},
    {"mcilroy", value_shape::mcilroy_adversary},
    {"musser_mirrored", value_shape::musser_killer_mirrored},
};

const char* const default_shapes[] = {"few_distinct",    "ordered",          "reversed",
                                      "all_equal",       "organ_pipe",       "sawtooth",
                                      "musser_mirrored", "lopsided:0.05",    "lopsided:0.002",
                                      "lopsided:0.0002", "lopsided:0.00002", "lopsided:0.000001"};

pair_table table_of(const std::vector<std::int32_t>& values) {
  pair_table table;
  table.reserve(values.size());
  for (std::size_t k = 0; k < values.size(); ++k)
    table.push_back(data_pair{static_cast<std::int32_t>(k), values[k]});
  return table;
}

// Milliseconds to order a copy of `input`; the copy is made before the clock starts.
double order_time(const pair_table& input, pair_table& work) {
  work = input;
  const auto start = std::chrono::steady_clock::now();
  order_by_value(work);
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

bool values_of(const std::string& name, std::size_t count, std::vector<std::int32_t>& values) {
  const std::string lopsided = "lopsided:";
  if (name.compare(0, lopsided.size(), lopsided) == 0) {
    const double share = std::atof(name.c_str() + lopsided.size());
    if (!(share > 0 && share < 1)) return false;
    values = peel_then_sparse_values(count, share);
    return true;
  }
  for (const named_shape& s : shapes) {
    if (name == s.name) {
      values = make_values(s.shape, count);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: ordering_ratio COUNT [RUNS [SHAPE...]]\n");
    return 2;
  }
  const auto count = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::vector<std::string> names(argv + std::min(argc, 3), argv + argc);
  if (names.empty()) names.assign(std::begin(default_shapes), std::end(default_shapes));

  const pair_table random_input = table_of(make_values(value_shape::random, count));
  pair_table work;
  std::printf("%zu records, medians of %d alternated runs\n", count, runs);
  std::printf("%-20s %12s %12s %8s\n", "shape", "ordering ms", "random ms", "ratio");
  for (const std::string& name : names) {
    std::vector<std::int32_t> values;
    if (!values_of(name, count, values)) {
      std::fprintf(stderr, "ordering_ratio: unknown shape %s\n", name.c_str());
      return 2;
    }
    const pair_table input = table_of(values);
    std::vector<double> shape_times;
    std::vector<double> random_times;
    for (int run = 0; run < runs; ++run) {
      shape_times.push_back(order_time(input, work));
      random_times.push_back(order_time(random_input, work));
    }
    const double shape_ms = median(shape_times);
    const double random_ms = median(random_times);
    std::printf("%-20s %12.1f %12.1f %8.2f\n", name.c_str(), shape_ms, random_ms,
                shape_ms / random_ms);
    std::fflush(stdout);
  }
  return 0;
}
