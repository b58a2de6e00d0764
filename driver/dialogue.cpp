#include "driver/dialogue.h"

#include <cstddef>

#include "driver/diagnostics.h"
#include "table/integer_syntax.h"

namespace {

// Reads one number of a pair; on failure says why on `err` (unless the input
// simply ended) and returns false.
bool read_number(std::istream& in, std::ostream& err, std::int32_t& number) {
  const integer_read read = read_integer(in);
  if (read.status == read_status::ok) {
    number = read.value;
    return true;
  }
  if (read.status != read_status::end_of_input) {
    err << "datapairs: standard input: " << describe_failed_read(read) << '\n';
  } else if (in.bad()) {
    err << "datapairs: standard input: read error\n";
  }
  return false;
}

}  // namespace

void run_queries(const pair_table& table, std::istream& in, std::ostream& out, std::ostream& err) {
  data_pair probe{0, 0};
  for (;;) {
    out << "\nPlease input data pair: (ex. 17 8 or 60 5)";
    if (!read_number(in, err, probe.index) || !read_number(in, err, probe.value)) return;
    if (probe.index < 0) return;
    if (static_cast<std::size_t>(probe.index) >= table.size()) return;
    out << (find_pair(table, probe) == table.size() ? "Data does not exist!!\n"
                                                    : "Data exists!!\n");
  }
}
