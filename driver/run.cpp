#include "driver/run.h"

#include "driver/dialogue.h"
#include "driver/listing.h"
#include "driver/messages.h"
#include "platform/system_io.h"
#include "table/data_file.h"
#include "table/order_by_value.h"
#include "table/pair_table.h"
#include "table/values_by_index.h"

namespace {

// Says on standard error why the run ends, in `line`, and ends it. Where
// standard error itself fails, nothing more can be said.
exit_status failed(console& streams, const std::string& line) {
  streams.say(line);
  return exit_failed;
}

}  // namespace

exit_status run_program(const run_context& context) {
  console& streams = context.streams;
  const std::string data_file = shown_name(context.data_file_name, streams.characters());

  const opened_source opened = context.services.open_data_file(context.data_file_name);
  if (opened.error != 0) {
    streams.out.write(open_failed_line(data_file));
    streams.out.flush();
    return failed(streams, message_line(data_file, error_text(opened.error)));
  }
  streams.out.write(success_line);
  if (const io_error error = streams.out.flush()) return failed(streams, output_failed_line(error));

  byte_reader data_reader(*opened.source);
  pair_table table;
  const load_report report = load_pairs(data_reader, table, opened.size);
  switch (report.status) {
    case load_status::complete:
      break;
    case load_status::read_failed:
    case load_status::out_of_memory:
      return failed(streams, message_line(data_file, describe_load(report, streams.characters())));
    case load_status::count_unreadable:
    case load_status::count_negative:
    case load_status::values_missing:
      // A malformed file is still listed, with the values that could be read;
      // a warning that cannot be written is lost, and the run goes on.
      streams.say(message_line(data_file, describe_load(report, streams.characters())));
      break;
  }
  const values_by_index values = keep_values_by_index(table);

  if (const io_error error = list_pairs(table, streams.out))
    return failed(streams, output_failed_line(error));
  // Not sent by itself: it goes out with the first line of the next listing.
  streams.out.write(separator_line);
  order_by_value(table);
  if (const io_error error = list_pairs(table, streams.out))
    return failed(streams, output_failed_line(error));

  const dialogue_outcome asked = run_queries(table, values, streams);
  switch (asked.end) {
    case dialogue_end::index_outside:
    case dialogue_end::input_ended:
      break;
    case dialogue_end::input_failed:
      return failed(streams, input_failed_line(asked.error));
    case dialogue_end::output_failed:
      return failed(streams, output_failed_line(asked.error));
  }

  const pause_outcome paused = context.services.pause(streams.in, streams.out);
  if (paused.input_error != 0) {
    return failed(streams, input_failed_line(paused.input_error));
  }
  if (paused.output_error != 0) return failed(streams, output_failed_line(paused.output_error));
  return exit_complete;
}
