#include "driver/run.h"

#include <optional>

#include "driver/diagnostics.h"
#include "driver/dialogue.h"
#include "driver/listing.h"
#include "platform/system_io.h"
#include "table/data_file.h"
#include "table/order_by_value.h"
#include "table/pair_table.h"
#include "table/values_by_index.h"

namespace {

// A failure that ends the run: what failed and why, to be said on standard
// error; or standard error itself failed, and nothing more can be said.
struct failure {
  std::string what;
  std::string reason;
  bool standard_error_failed = false;
};

// What a stage leaves: nothing when it worked, or the failure that ends the run.
using stage_result = std::optional<failure>;

failure system_failure(const std::string& what, io_error error) {
  return failure{what, error_text(error)};
}

stage_result output_failure(io_error error) {
  if (error == 0) return std::nullopt;
  return system_failure("standard output", error);
}

stage_result message_failure(io_error error) {
  if (error == 0) return std::nullopt;
  failure unsaid;
  unsaid.standard_error_failed = true;
  return unsaid;
}

// Everything one run holds, from the first stage to the last.
struct run_state {
  explicit run_state(run_context& context)
      : context(context),
        out(context.streams.out),
        err(context.streams.err),
        data_file_shown(shown_name(context.data_file_name)) {}

  run_context& context;
  byte_writer& out;
  byte_writer& err;
  std::string data_file_shown;  // the data file's name as messages show it
  pair_table table;
  opened_source data_file;
  std::optional<byte_reader> data_reader;
  values_by_index values;
};

stage_result open_the_data_file(run_state& run) {
  const std::string& name = run.context.data_file_name;
  run.data_file = run.context.services.open_data_file(name);
  if (run.data_file.error == 0) {
    run.data_reader.emplace(*run.data_file.source);
    return std::nullopt;
  }
  run.out.write("Error in opening the file " + run.data_file_shown + "!\n");
  run.out.flush();
  return system_failure(run.data_file_shown, run.data_file.error);
}

stage_result say_success(run_state& run) {
  run.out.write("Success\n");
  return output_failure(run.out.flush());
}

stage_result load_the_records(run_state& run) {
  const std::string& name = run.data_file_shown;
  const load_report report = load_pairs(*run.data_reader, run.table, run.data_file.size);
  switch (report.status) {
    case load_status::complete:
      break;
    case load_status::read_failed:
    case load_status::out_of_memory:
      return failure{name, describe_load(report)};
    case load_status::count_unreadable:
    case load_status::count_negative:
    case load_status::values_missing:
      // A malformed file is still listed, with the values that could be read.
      const io_error error = say(run.err, message_line(name, describe_load(report)));
      if (stage_result failed = message_failure(error)) return failed;
      break;
  }
  run.values = keep_values_by_index(run.table);
  return std::nullopt;
}

stage_result list_the_records(run_state& run) {
  return output_failure(list_pairs(run.table, run.out));
}

stage_result write_the_separator(run_state& run) {
  // Not flushed by itself: it goes out with the first line of the next listing.
  run.out.write("===============\n");
  return std::nullopt;
}

stage_result order_the_records(run_state& run) {
  order_by_value(run.table);
  return std::nullopt;
}

stage_result answer_the_questions(run_state& run) {
  // A line editor draws the prompt, so it stays out of standard output until
  // the editor takes it; a prompt that no read follows goes out with the pause.
  run.out.hold_unfinished_line(run.context.streams.in.draws_prompt());
  const dialogue_outcome outcome = run_queries(run.table, run.values, run.context.streams.in,
                                               run.out, run.err, run.context.messages_start_lines);
  run.out.hold_unfinished_line(false);
  switch (outcome.end) {
    case dialogue_end::index_outside:
    case dialogue_end::input_ended:
      break;
    case dialogue_end::input_failed:
      return system_failure("standard input", outcome.error);
    case dialogue_end::output_failed:
      return output_failure(outcome.error);
    case dialogue_end::message_failed:
      return message_failure(outcome.error);
  }
  return std::nullopt;
}

stage_result pause_the_console(run_state& run) {
  const pause_outcome outcome = run.context.services.pause(run.context.streams.in, run.out);
  if (outcome.input_error != 0) return system_failure("standard input", outcome.input_error);
  return output_failure(outcome.output_error);
}

// The stages of a run, in the order they run.
using stage = stage_result (*)(run_state&);
constexpr stage stages[] = {
    open_the_data_file,  //
    say_success,        load_the_records, list_the_records,     write_the_separator,
    order_the_records,  list_the_records, answer_the_questions, pause_the_console,
};

}  // namespace

exit_status run_program(run_context& context) {
  run_state run(context);
  for (const stage next : stages) {
    const stage_result failed = next(run);
    if (!failed) continue;
    // The one place where a failure is said.
    if (!failed->standard_error_failed) {
      say(run.err, message_line(failed->what, failed->reason));
    }
    return exit_failed;
  }
  return exit_complete;
}
