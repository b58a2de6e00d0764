// Loading, ordering and listing a million records, each beside a floor: the
// standard library doing the same work in the plainest fast way.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "bench/bench_data.h"
#include "driver/listing.h"
#include "io/byte_io.h"
#include "table/data_file.h"
#include "table/order_by_value.h"
#include "table/order_steps.h"
#include "tests/support/table_testing.h"
#include "tests/support/value_shapes.h"

namespace {

const std::string& random_file_text() {
  static const std::string text = [] {
    std::ostringstream file;
    file << data_file_of(shape_named("random")->make(bench_records));
    return file.str();
  }();
  return text;
}

// Gives the bytes of a text that stays where it is: no copy is made, so the
// benchmark measures the reading and not the setting up.
class view_source : public byte_source {
 public:
  explicit view_source(std::string_view text) : text_(text) {}
  read_outcome read_some(char* buffer, std::size_t capacity) override {
    const std::size_t size = std::min(capacity, text_.size());
    std::memcpy(buffer, text_.data(), size);
    text_.remove_prefix(size);
    return {size, 0};
  }

 private:
  std::string_view text_;
};

void BM_load_pairs(benchmark::State& state) {
  const std::string& text = random_file_text();
  for (auto _ : state) {
    view_source source(text);
    byte_reader in(source);
    pair_table table;
    load_pairs(in, table);
    benchmark::DoNotOptimize(table.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench_records));
}

bool is_space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The floor: std::from_chars over the text, appending the same records.
void BM_load_floor_from_chars(benchmark::State& state) {
  const std::string& text = random_file_text();
  for (auto _ : state) {
    const char* next = text.data();
    const char* const end = next + text.size();
    auto read = [&](std::int32_t& value) {
      while (next != end && is_space(*next))
        ++next;
      const auto result = std::from_chars(next, end, value);
      next = result.ptr;
      return result.ec == std::errc();
    };
    pair_table table;
    std::int32_t count = 0;
    std::int32_t value = 0;
    read(count);
    for (std::int32_t k = 0; k < count && read(value); ++k)
      table.push_back(data_pair{k, value});
    benchmark::DoNotOptimize(table.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench_records));
}

// The values of a shape, made once for all the benchmarks and repetitions that
// use them: some shapes take seconds to make.
const std::vector<std::int32_t>& values_of(const value_shape& shape, std::size_t count) {
  static std::map<std::pair<std::string, std::size_t>, std::vector<std::int32_t>> made;
  const auto key = std::make_pair(std::string(shape.name), count);
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, shape.make(count)).first;
  return found->second;
}

template <typename Order>
void order_bench(benchmark::State& state, const value_shape& shape, Order order) {
  const pair_table input = loaded(values_of(shape, static_cast<std::size_t>(state.range(0))));
  pair_table table;
  for (auto _ : state) {
    state.PauseTiming();
    table = input;
    state.ResumeTiming();
    order(table);
    benchmark::DoNotOptimize(table.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Takes every byte and keeps none.
class discarding_sink : public byte_sink {
 public:
  io_error write_all(const char* /*data*/, std::size_t /*size*/) override { return 0; }
};

void BM_list_pairs(benchmark::State& state) {
  const pair_table table = loaded(shape_named("random")->make(bench_records));
  discarding_sink sink;
  byte_writer out(sink);
  for (auto _ : state)
    list_pairs(table, out);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(bench_records));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("load_pairs", BM_load_pairs)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("load_floor_from_chars", BM_load_floor_from_chars)
      ->Unit(benchmark::kMillisecond);
  // Every shape at a hundred thousand records and at a million, as far as it
  // is worth making; organ pipe and sawtooth are shapes that trouble some
  // quicksorts, and the crafted shapes would make the plain steps quadratic.
  for (const value_shape& shape : value_shapes()) {
    for (const std::size_t size : {std::size_t{100000}, bench_records}) {
      if (size > shape.most_made) continue;
      benchmark::RegisterBenchmark(
          (std::string("order_by_value/") + shape.name).c_str(),
          [&shape](benchmark::State& state) { order_bench(state, shape, order_by_value); })
          ->Arg(static_cast<std::int64_t>(size))
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark((std::string("order_floor_std_sort/") + shape.name).c_str(),
                                   [&shape](benchmark::State& state) {
                                     order_bench(state, shape, [](pair_table& table) {
                                       std::sort(table.begin(), table.end(), greater_value);
                                     });
                                   })
          ->Arg(static_cast<std::int64_t>(size))
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RegisterBenchmark("list_pairs", BM_list_pairs)->Unit(benchmark::kMillisecond);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
