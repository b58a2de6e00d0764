// The query dialogue on arbitrary input against a small table: it never
// crashes or loops without reading, every answer agrees with a direct look at
// the values in the order they were loaded, and every line that is not a pair
// is named once and skipped.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver/console.h"
#include "driver/dialogue.h"
#include "fuzz/reference_reader.h"
#include "fuzz/require.h"
#include "table/order_by_value.h"
#include "table/values_by_index.h"
#include "tests/support/io_doubles.h"
#include "tests/support/program_texts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks how many of these values the table holds.
  const std::int32_t values[] = {5, 7, 5, -1, -2147483647 - 1, 2147483647, 0, 7, 5};
  const auto table_size =
      static_cast<std::int32_t>(data[0] % (sizeof values / sizeof values[0] + 1));
  pair_table table;
  for (std::int32_t k = 0; k < table_size; ++k)
    table.push_back(data_pair{k, values[k]});
  // Odd first bytes answer from the values by position, even ones by a scan.
  const values_by_index by_index =
      data[0] % 2 == 1 ? keep_values_by_index(table) : values_by_index{};
  order_by_value(table);

  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string expected;
  std::size_t skipped_lines = 0;
  reference_reader reference(input);
  for (;;) {
    expected += prompt;
    const std::optional<std::int32_t> index = reference.next();
    const std::optional<std::int32_t> value = index ? reference.next() : std::nullopt;
    if (!value) {
      // Not a pair: the end of the input ends the dialogue; anything else is
      // named, its line skipped, and the question asked again.
      if (reference.at_end()) break;
      ++skipped_lines;
      reference.skip_line();
      continue;
    }
    if (*index < 0 || *index >= table_size) break;
    expected += values[*index] == *value ? exists : does_not_exist;
  }

  string_source source(input);
  string_sink out_sink;
  string_sink err_sink;
  console streams(source, out_sink, err_sink);
  run_queries(table, by_index, streams);
  streams.out.flush();
  require(out_sink.text() == expected, "the transcript matches a direct look at the values");
  require(static_cast<std::size_t>(
              std::count(err_sink.text().begin(), err_sink.text().end(), '\n')) == skipped_lines,
          "one line on standard error for every line skipped");
  return 0;
}
