// The ordering's time on each shape of input against its time on random values
// of the same count, the runs alternating (shape, random, shape, ...) in one
// process so that both see the same machine; prints the medians and their
// ratio. The crafted shapes must stay within 3 times random.
//
//   ordering_ratio COUNT [RUNS [SHAPE...]]
//
// SHAPE is a shape by its name (tests/support/value_shapes.cpp; adversary_mcilroy
// is quadratic to make: 100 000 values take seconds, a million minutes).
// Without shapes, every shape of that table but random itself that is worth
// making at COUNT.
//
// Before the first shape and after the last, it prints the machine's memory
// latency: the crafted shapes wait on memory far more than random values do,
// so on a machine shared with others their ratio rises and falls with it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "table/order_by_value.h"
#include "tests/support/table_testing.h"
#include "tests/support/value_shapes.h"

namespace {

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

// Nanoseconds a load takes when each load's address comes from the one before
// and the loads wander at random through `bytes` of memory, a cache line each
// (a pointer chase).
double load_latency_ns(std::size_t bytes) {
  constexpr std::size_t line_words = 64 / sizeof(std::size_t);
  const std::size_t lines = bytes / 64;
  std::vector<std::size_t> order(lines);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::shuffle(order.begin(), order.end(), std::mt19937_64(1));
  std::vector<std::size_t> next(lines * line_words);
  for (std::size_t k = 0; k < lines; ++k)
    next[order[k] * line_words] = order[(k + 1) % lines] * line_words;
  constexpr std::size_t loads = 2000000;
  std::size_t at = 0;
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t k = 0; k < loads; ++k)
    at = next[at];
  const auto end = std::chrono::steady_clock::now();
  // Kept, so that the chase is not dropped as work whose result goes unused.
  const volatile std::size_t end_of_chase = at;
  static_cast<void>(end_of_chase);
  return std::chrono::duration<double, std::nano>(end - start).count() / loads;
}

void print_latency() {
  std::printf("memory latency: 1 MB %.0f ns, 4 MB %.0f ns, 80 MB %.0f ns\n",
              load_latency_ns(std::size_t{1} << 20), load_latency_ns(std::size_t{4} << 20),
              load_latency_ns(std::size_t{80} << 20));
  std::fflush(stdout);
}

// The shapes ordered when none is named.
std::vector<std::string> default_shapes(std::size_t count) {
  std::vector<std::string> names;
  for (const value_shape& shape : value_shapes()) {
    if (std::string(shape.name) != "random" && shape.most_made >= count) {
      names.emplace_back(shape.name);
    }
  }
  return names;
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
  if (names.empty()) names = default_shapes(count);

  const pair_table random_input = loaded(shape_named("random")->make(count));
  pair_table work;
  std::printf("%zu records, medians of %d alternated runs\n", count, runs);
  print_latency();
  std::printf("%-28s %12s %12s %8s\n", "shape", "ordering ms", "random ms", "ratio");
  for (const std::string& name : names) {
    const value_shape* const shape = shape_named(name);
    if (shape == nullptr) {
      std::fprintf(stderr, "ordering_ratio: unknown shape %s\n", name.c_str());
      return 2;
    }
    const pair_table input = loaded(shape->make(count));
    std::vector<double> shape_times;
    std::vector<double> random_times;
    for (int run = 0; run < runs; ++run) {
      shape_times.push_back(order_time(input, work));
      random_times.push_back(order_time(random_input, work));
    }
    const double shape_ms = median(shape_times);
    const double random_ms = median(random_times);
    std::printf("%-28s %12.1f %12.1f %8.2f\n", name.c_str(), shape_ms, random_ms,
                shape_ms / random_ms);
    std::fflush(stdout);
  }
  print_latency();
  return 0;
}
