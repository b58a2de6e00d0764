#include "driver/dialogue.h"

#include <cstddef>

#include "driver/diagnostics.h"
#include "table/integer_syntax.h"

namespace {

// Reads one number of a pair; on failure says why on `err` (unless the input
// simply ended) and returns how the dialogue ends.
bool read_number(std::istream& in, std::ostream& err, std::int32_t& number, dialogue_end& end) {
  const integer_read read = read_integer(in);
  if (read.status == read_status::ok) {
    number = read.value;
    return true;
  }
  if (read.status == read_status::end_of_input) {
    end = dialogue_end::input_ended;
  } else {
    err << "datapairs: standard input: " << describe_failed_read(read) << '\n';
    end = dialogue_end::input_unreadable;
  }
  return false;
}

}  // namespace

dialogue_end run_queries(const pair_table& table, const values_by_position& values,
                         std::istream& in, std::ostream& out, std::ostream& err) {
  data_pair probe{0, 0};
  dialogue_end end = dialogue_end::index_outside;
  for (;;) {
    out << "\nPlease input data pair: (ex. 17 8 or 60 5)" << std::flush;
    if (!out) return dialogue_end::output_failed;
    if (!read_number(in, err, probe.index, end) || !read_number(in, err, probe.value, end)) {
      return end;
    }
    if (probe.index < 0) return end;
    if (static_cast<std::size_t>(probe.index) >= table.size()) return end;
    out << (holds_pair(table, values, probe) ? "Data exists!!\n" : "Data does not exist!!\n");
  }
}
