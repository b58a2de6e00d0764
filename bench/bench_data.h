#ifndef DATAPAIRS_BENCH_BENCH_DATA_H_
#define DATAPAIRS_BENCH_BENCH_DATA_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "table/pair_table.h"
#include "tests/support/adversary.h"
#include "tests/support/lopsided_adversary.h"

constexpr std::size_t bench_records = 1000000;

// How the values of a benchmark table are laid out. McIlroy's and Musser's are
// crafted to drive the plain steps of the ordering quadratic (adversary.h), the
// lopsided ones to make the guided steps as dear as they can
// (lopsided_adversary.h).
enum class value_shape {
  random,
  few_distinct,
  ordered,
  reversed,
  all_equal,
  organ_pipe,
  sawtooth,
  mcilroy_adversary,
  musser_killer_mirrored,
  lopsided_share_5e_2,  // the lopsided adversary, with these shares on the small side
  lopsided_share_2e_3,
  lopsided_share_2e_5,
  lopsided_share_1e_6,
};

// The name of each shape, as the benchmarks print it and take it.
struct named_shape {
  const char* name;
  value_shape shape;
};

constexpr named_shape named_shapes[] = {
    {"random", value_shape::random},
    {"few_distinct", value_shape::few_distinct},
    {"ordered", value_shape::ordered},
    {"reversed", value_shape::reversed},
    {"all_equal", value_shape::all_equal},
    {"organ_pipe", value_shape::organ_pipe},
    {"sawtooth", value_shape::sawtooth},
    {"adversary_mcilroy", value_shape::mcilroy_adversary},
    {"adversary_musser_mirrored", value_shape::musser_killer_mirrored},
    {"adversary_lopsided_5e-2", value_shape::lopsided_share_5e_2},
    {"adversary_lopsided_2e-3", value_shape::lopsided_share_2e_3},
    {"adversary_lopsided_2e-5", value_shape::lopsided_share_2e_5},
    {"adversary_lopsided_1e-6", value_shape::lopsided_share_1e_6},
};

// The k-th value of a table of `count` values of the given shape; `random`
// serves the random shapes.
inline std::int32_t value_at(value_shape shape, std::size_t k, std::size_t count,
                             std::mt19937& random) {
  std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
  const auto position = static_cast<std::int32_t>(k);
  switch (shape) {
    case value_shape::random:
      return any(random);
    case value_shape::few_distinct:
      return any(random) % 8;
    case value_shape::ordered:  // already largest first
      return -position;
    case value_shape::reversed:
      return position;
    case value_shape::organ_pipe:
      return k < count / 2 ? position : static_cast<std::int32_t>(count - k);
    case value_shape::sawtooth:
      return position % 1000;
    case value_shape::all_equal:
    case value_shape::mcilroy_adversary:
    case value_shape::musser_killer_mirrored:
    case value_shape::lopsided_share_5e_2:
    case value_shape::lopsided_share_2e_3:
    case value_shape::lopsided_share_2e_5:
    case value_shape::lopsided_share_1e_6:
      break;
  }
  return 42;
}

// `count` values of the given shape, the same on every call.
inline std::vector<std::int32_t> make_values(value_shape shape, std::size_t count) {
  if (shape == value_shape::mcilroy_adversary) return mcilroy_adversary_values(count);
  if (shape == value_shape::musser_killer_mirrored) return musser_killer_values(count, true);
  if (shape == value_shape::lopsided_share_5e_2) return peel_then_sparse_values(count, 5e-2);
  if (shape == value_shape::lopsided_share_2e_3) return peel_then_sparse_values(count, 2e-3);
  if (shape == value_shape::lopsided_share_2e_5) return peel_then_sparse_values(count, 2e-5);
  if (shape == value_shape::lopsided_share_1e_6) return peel_then_sparse_values(count, 1e-6);
  std::mt19937 random(12345);
  std::vector<std::int32_t> values(count);
  for (std::size_t k = 0; k < count; ++k)
    values[k] = value_at(shape, k, count, random);
  return values;
}

// Writes a data file of `count` random values, the same as make_values gives:
// the count, then one value a line. Holds nothing in memory on the way.
inline void write_random_data_file(std::ostream& out, std::size_t count) {
  std::mt19937 random(12345);
  out << count << '\n';
  for (std::size_t k = 0; k < count; ++k)
    out << value_at(value_shape::random, k, count, random) << '\n';
}

// Writes a data file of the given values: the count, then one value a line.
inline void write_data_file(std::ostream& out, const std::vector<std::int32_t>& values) {
  out << values.size() << '\n';
  for (const std::int32_t value : values)
    out << value << '\n';
}

#endif  // DATAPAIRS_BENCH_BENCH_DATA_H_
