#ifndef DATAPAIRS_BENCH_BENCH_DATA_H_
#define DATAPAIRS_BENCH_BENCH_DATA_H_

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

constexpr std::size_t bench_records = 1000000;

// Writes a data file of the given values: the count, then one value a line.
inline void write_data_file(std::ostream& out, const std::vector<std::int32_t>& values) {
  out << values.size() << '\n';
  for (const std::int32_t value : values)
    out << value << '\n';
}

#endif  // DATAPAIRS_BENCH_BENCH_DATA_H_
