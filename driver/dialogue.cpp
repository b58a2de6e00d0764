#include "driver/dialogue.h"

#include <cstddef>
#include <string_view>

#include "driver/diagnostics.h"
#include "table/integer_syntax.h"

namespace {

constexpr std::string_view prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";

// Reads one number of a pair. False when the dialogue ends here, with `outcome`
// saying how; a number that cannot be read is named on `err`.
bool read_number(byte_reader& in, byte_writer& err, std::int32_t& number,
                 dialogue_outcome& outcome) {
  const integer_read read = read_integer(in);
  if (in.error() != 0) {
    outcome = {dialogue_end::input_failed, in.error()};
    return false;
  }
  switch (read.status) {
    case read_status::ok:
      number = read.value;
      return true;
    case read_status::end_of_input:
      outcome = {dialogue_end::input_ended, 0};
      return false;
    case read_status::not_an_integer:
    case read_status::out_of_range:
      break;
  }
  err.write(message_line("standard input", describe_failed_read(read)));
  if (const io_error error = err.flush()) {
    outcome = {dialogue_end::message_failed, error};
  } else {
    outcome = {dialogue_end::input_unreadable, 0};
  }
  return false;
}

}  // namespace

dialogue_outcome run_queries(const pair_table& table, const values_by_position& values,
                             byte_reader& in, byte_writer& out, byte_writer& err) {
  data_pair probe{0, 0};
  dialogue_outcome outcome;
  for (;;) {
    out.write(prompt);
    if (const io_error error = out.flush()) return {dialogue_end::output_failed, error};
    if (!read_number(in, err, probe.index, outcome) || !read_number(in, err, probe.value, outcome))
      return outcome;
    if (probe.index < 0) return outcome;
    if (static_cast<std::size_t>(probe.index) >= table.size()) return outcome;
    out.write(holds_pair(table, values, probe) ? "Data exists!!\n" : "Data does not exist!!\n");
  }
}
