#include "table/data_file.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "table/allocation.h"

namespace {

// Room for the values that `input_bytes` can hold, if there is memory for it;
// without it the table still grows value by value.
void size_for(pair_table& table, std::int32_t count, std::uint64_t input_bytes) {
  if (input_bytes == 0) return;
  const std::uint64_t most_values =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(count), input_bytes / 2 + 1);
  static_cast<void>(try_reserve(table, static_cast<std::size_t>(most_values)));
}

}  // namespace

load_report load_pairs(byte_reader& in, pair_table& table, std::uint64_t input_bytes) {
  assert(table.empty());
  load_report report;

  integer_read count = read_integer(in);
  if (count.status != read_status::ok) {
    report.status = load_status::count_unreadable;
    report.stop = std::move(count);
  } else if (count.value < 0) {
    report.status = load_status::count_negative;
    report.count = count.value;
  } else {
    report.count = count.value;
    size_for(table, count.value, input_bytes);
    for (std::int32_t index = 0; index < count.value; ++index) {
      integer_read value = read_integer(in);
      if (value.status != read_status::ok) {
        report.status = load_status::values_missing;
        report.stop = std::move(value);
        break;
      }
      if (!try_append(table, data_pair{index, value.value})) {
        report.status = load_status::out_of_memory;
        break;
      }
    }
  }

  // The reader reads nothing more after a failure, and the load reads only what
  // it needs; so any failure cut a needed value short, whatever it left behind.
  if (in.error() != 0) {
    report.status = load_status::read_failed;
    report.error = in.error();
  }
  report.values_read = table.size();
  return report;
}
