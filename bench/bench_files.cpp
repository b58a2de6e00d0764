// Writes the inputs of the whole-run benchmark (tools/bench-run) into
// DIRECTORY: a data file of a million values in each of random/, crafted/
// (against the plain ordering steps) and lopsided/ (against the guided steps,
// one record in 5 000 on the small side), each as raw1.dat; `queries`, 100 000
// pairs with an index inside the table, half of them held by the random file,
// then "-1 0"; and `no-queries`, "-1 0" alone.
//
//   bench_files DIRECTORY

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/bench_data.h"
#include "tests/support/value_shapes.h"

namespace {

constexpr std::size_t query_count = 100000;

void write_queries(std::ostream& out, const std::vector<std::int32_t>& values) {
  std::mt19937 random(54321);
  std::uniform_int_distribution<std::size_t> any_index(0, values.size() - 1);
  for (std::size_t k = 0; k < query_count; ++k) {
    const std::size_t index = any_index(random);
    out << index << ' ' << (k % 2 == 0 ? values[index] : values[index] ^ 1) << '\n';
  }
  out << "-1 0\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_files DIRECTORY\n");
    return 2;
  }
  const std::filesystem::path top = argv[1];
  const struct {
    const char* folder;
    const char* shape;
  } files[] = {
      {"random", "random"},
      {"crafted", "adversary_musser_mirrored"},
      {"lopsided", "adversary_lopsided_2e-4"},
  };
  bool written = true;
  for (const auto& file : files) {
    std::filesystem::create_directories(top / file.folder);
    std::ofstream data_file(top / file.folder / "raw1.dat");
    data_file << data_file_of(shape_named(file.shape)->make(bench_records));
    written = written && data_file.flush();
  }
  std::ofstream queries(top / "queries");
  write_queries(queries, shape_named("random")->make(bench_records));
  std::ofstream no_queries(top / "no-queries");
  no_queries << "-1 0\n";
  return written && queries.flush() && no_queries.flush() ? 0 : 1;
}
