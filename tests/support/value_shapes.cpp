/*
 * Builds deterministic integer sequences for sorting tests and benchmarks, and holds them in one
 * constant table. Each table entry pairs a name with a captureless generator, which converts to a
 * plain function pointer, plus a budget flag and a size cap. Lookups hand out references or
 * pointers into that table, so they stay valid until static destruction. The cap is only recorded
 * here: no generator enforces it, so callers must compare their count with it first.
 */
#include "tests/support/value_shapes.h"

#include <random>

#include "tests/support/adversary.h"
#include "tests/support/lopsided_adversary.h"

namespace {

// Each value from its place k among n.
template <typename ValueAt>
std::vector<std::int32_t> made(std::size_t n, ValueAt value_at) {
  std::vector<std::int32_t> values(n);
  for (std::size_t k = 0; k < n; ++k)
    values[k] = value_at(k, n);
  return values;
}

std::vector<std::int32_t> uniform(std::size_t n, std::int32_t least, std::int32_t greatest) {
  // The engine is local with a fixed seed, so each call restarts the same sequence.
  std::mt19937 random(12345);
  // Both bounds are inclusive: 0 and 7 allow eight distinct values.
  std::uniform_int_distribution<std::int32_t> pick(least, greatest);
  return made(n, [&](std::size_t, std::size_t) { return pick(random); });
}

template <int per_million>
std::vector<std::int32_t> lopsided(std::size_t n) {
  // Dividing by a double keeps the fraction: 2000 becomes 0.002, where integer division would give
  // 0.
  return peel_then_sparse_values(n, per_million / 1e6);
}

const std::vector<value_shape> shapes = {
    {"random", [](std::size_t n) { return uniform(n, INT32_MIN, INT32_MAX); }, true, SIZE_MAX},
    {"few_distinct", [](std::size_t n) { return uniform(n, 0, 7); }, true, SIZE_MAX},
    {"ordered",  // already largest first
     [](std::size_t n) {
       return made(n, [](std::size_t k, std::size_t) { return -static_cast<std::int32_t>(k); });
     },
     true, SIZE_MAX},
    {"reversed",
     [](std::size_t n) {
       return made(n, [](std::size_t k, std::size_t) { return static_cast<std::int32_t>(k); });
     },
     true, SIZE_MAX},
    {"all_equal", [](std::size_t n) { return std::vector<std::int32_t>(n, 42); }, true, SIZE_MAX},
    {"organ_pipe",
     [](std::size_t n) {
       // Rises, then falls: a count of 6 gives 0 1 2 3 2 1, and 5 gives 0 1 3 2 1.
       return made(n, [](std::size_t k, std::size_t count) {
         return static_cast<std::int32_t>(k < count / 2 ? k : count - k);
       });
     },
     true, SIZE_MAX},
    {"sawtooth",
     [](std::size_t n) {
       return made(n,
                   [](std::size_t k, std::size_t) { return static_cast<std::int32_t>(k % 1000); });
     },
     false, SIZE_MAX},
    {"adversary_mcilroy", mcilroy_adversary_values, false, 100000},
    {"adversary_musser_mirrored", [](std::size_t n) { return musser_killer_values(n, true); },
     false, SIZE_MAX},
    {"adversary_lopsided_5e-2", lopsided<50000>, false, SIZE_MAX},
    {"adversary_lopsided_2e-3", lopsided<2000>, false, SIZE_MAX},
    {"adversary_lopsided_2e-4", lopsided<200>, false, SIZE_MAX},
    {"adversary_lopsided_2e-5", lopsided<20>, false, SIZE_MAX},
    {"adversary_lopsided_1e-6", lopsided<1>, false, SIZE_MAX},
};

}  // namespace

const std::vector<value_shape>& value_shapes() {
  return shapes;
}

const value_shape* shape_named(const std::string& name) {
  for (const value_shape& shape : shapes) {
    // Compares text, not pointers, and is case-sensitive.
    if (name == shape.name) return &shape;
  }
  return nullptr;
}

std::string data_file_of(const std::vector<std::int32_t>& values) {
  std::string file = std::to_string(values.size()) + '\n';
  for (const std::int32_t value : values)
    file.append(std::to_string(value)).append(1, '\n');
  return file;
}
