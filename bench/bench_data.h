/*
 * One record count for the benchmarks, so their inputs and per-record figures agree.
 */
#ifndef DATAPAIRS_BENCH_BENCH_DATA_H_
#define DATAPAIRS_BENCH_BENCH_DATA_H_

#include <cstddef>

constexpr std::size_t bench_records = 1000000;

#endif  // DATAPAIRS_BENCH_BENCH_DATA_H_
