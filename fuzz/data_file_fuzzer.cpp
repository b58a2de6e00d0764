// The data file reader and the ordering on arbitrary bytes: the table holds the
// values of the text in order, numbered from 0, and the ordering gives back the
// same records from the largest value to the smallest.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/reference_reader.h"
#include "fuzz/require.h"
#include "table/data_file.h"
#include "table/order_by_value.h"
#include "table/order_steps.h"
#include "tests/support/io_doubles.h"

// The expected values come from reference_reader and the real ones from load_pairs over the same
// bytes. A check that fails aborts in require, so later checks can rely on earlier ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::vector<std::int32_t> expected;
  reference_reader reference(text);
  const std::optional<std::int32_t> count = reference.next();
  // A missing or negative count leaves `expected` empty, and a count too large stops at the first
  // unreadable value: "4 1 x 3 4" expects just 1.
  for (std::int32_t k = 0; count && k < *count; ++k) {
    const std::optional<std::int32_t> value = reference.next();
    if (!value) break;
    expected.push_back(*value);
  }

  string_source source(text);
  byte_reader in(source);
  pair_table table;
  const load_report report = load_pairs(in, table);
  require(table.size() == expected.size(), "the table holds every value read, and no more");
  require(report.values_read == table.size(), "the report counts the records");
  // A negative count can never equal the size, so it must not load as complete, while a count of 0
  // with an empty table must.
  require((report.status == load_status::complete) ==
              (count && *count == static_cast<std::int32_t>(table.size())),
          "a load is complete exactly when it read the announced count");
  for (std::size_t k = 0; k < table.size(); ++k) {
    require(table[k].index == static_cast<std::int32_t>(k), "indices run 0, 1, 2, ...");
    require(table[k].value == expected[k], "values come in the order of the text");
  }

  pair_table ordered = table;
  order_by_value(ordered);
  require(std::is_sorted(ordered.begin(), ordered.end(), greater_value),
          "ordered from the largest value to the smallest");
  // The indices were shown to be distinct above, so sorting by them has one possible result,
  // however the ordering placed equal values.
  std::sort(ordered.begin(), ordered.end(),
            [](const data_pair& a, const data_pair& b) { return a.index < b.index; });
  require(ordered == table, "the ordering keeps every record whole");
  return 0;
}
