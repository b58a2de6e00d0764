#include "driver/dialogue.h"

#include <cstddef>
#include <string_view>

#include "driver/diagnostics.h"
#include "table/integer_syntax.h"

namespace {

constexpr std::string_view prompt = "\nPlease input data pair: (ex. 17 8 or 60 5)";

// How reading one number of a pair went.
enum class number_read {
  taken,    // the number is in place
  skipped,  // something else stood there: it was named, and its line skipped
  ended,    // the dialogue ends here, as `outcome` says
};

// Skips what is left of the line, its line end included.
void skip_line(byte_reader& in) {
  for (int c = in.peek(); c >= 0; c = in.peek()) {
    in.advance();
    if (c == '\n') return;
  }
}

number_read read_number(byte_reader& in, byte_writer& err, bool message_starts_line,
                        std::int32_t& number, dialogue_outcome& outcome) {
  const integer_read read = read_integer(in);
  if (in.error() == 0) {
    switch (read.status) {
      case read_status::ok:
        number = read.value;
        return number_read::taken;
      case read_status::end_of_input:
        outcome = {dialogue_end::input_ended, 0};
        return number_read::ended;
      case read_status::not_an_integer:
      case read_status::out_of_range:
        break;
    }
    const std::string message =
        message_line("standard input", describe_failed_read(read) + "; the line is skipped");
    if (const io_error error = say(err, message_starts_line ? '\n' + message : message)) {
      outcome = {dialogue_end::message_failed, error};
      return number_read::ended;
    }
    skip_line(in);
    if (in.error() == 0) return number_read::skipped;
  }
  outcome = {dialogue_end::input_failed, in.error()};
  return number_read::ended;
}

}  // namespace

dialogue_outcome run_queries(const pair_table& table, const values_by_index& values,
                             byte_reader& in, byte_writer& out, byte_writer& err,
                             bool message_starts_line) {
  data_pair probe{0, 0};
  dialogue_outcome outcome;
  for (;;) {
    out.write(prompt);
    if (const io_error error = out.flush()) return {dialogue_end::output_failed, error};
    number_read read = read_number(in, err, message_starts_line, probe.index, outcome);
    if (read == number_read::taken) {
      read = read_number(in, err, message_starts_line, probe.value, outcome);
    }
    if (read == number_read::ended) return outcome;
    if (read == number_read::skipped) continue;
    if (probe.index < 0) return outcome;
    if (static_cast<std::size_t>(probe.index) >= table.size()) return outcome;
    out.write(holds_pair(table, values, probe) ? "Data exists!!\n" : "Data does not exist!!\n");
  }
}
