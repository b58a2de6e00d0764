// datapairs: lists the integers of raw1.dat with the positions at which they
// were read, lists them again from the largest value to the smallest, then
// answers whether the file held a given value at a given position.

#include <istream>
#include <ostream>
#include <string>

#include "driver/arguments.h"
#include "driver/diagnostics.h"
#include "driver/dialogue.h"
#include "driver/listing.h"
#include "platform/descriptor_buffer.h"
#include "platform/pause.h"
#include "platform/system_io.h"
#include "table/data_file.h"
#include "table/order_by_value.h"
#include "table/pair_table.h"
#include "table/values_by_position.h"

namespace {

const std::string data_file_name = "raw1.dat";

// The process's standard streams, each straight over its descriptor, so that the
// first failure of each is known with the system's reason.
struct console {
  descriptor_input_buffer in_buffer{standard_input};
  descriptor_output_buffer out_buffer{standard_output};
  descriptor_output_buffer err_buffer{standard_error};
  std::istream in{&in_buffer};
  std::ostream out{&out_buffer};
  std::ostream err{&err_buffer};
};

// The data file, open for reading until the program ends.
struct open_data_file {
  explicit open_data_file(int descriptor) : buffer(descriptor), descriptor(descriptor) {}
  ~open_data_file() { close_descriptor(descriptor); }
  open_data_file(const open_data_file&) = delete;
  open_data_file& operator=(const open_data_file&) = delete;

  descriptor_input_buffer buffer;
  std::istream stream{&buffer};
  int descriptor;
};

// The run ends at the first failure: said on standard error (unless standard
// error is what failed), status 1.
int output_failed(console& console) {
  report_system_error(console.err, "standard output", console.out_buffer.error());
  return 1;
}

int stages(console& console) {
  std::ostream& out = console.out;
  std::ostream& err = console.err;
  pair_table table;

  const open_result opened = open_for_reading(data_file_name.c_str());
  if (opened.error != 0) {
    out << "Error in opening the file " << data_file_name << "!" << std::endl;
    report_system_error(err, data_file_name, opened.error);
    return 1;
  }
  open_data_file data_file(opened.descriptor);
  if (!(out << "Success" << std::endl)) return output_failed(console);

  const load_report report =
      load_pairs(data_file.stream, table, regular_file_size(data_file.descriptor));
  // A failed read is an error only where it cut the load short, while values
  // were still needed.
  const bool cut_short = report.status == load_status::count_unreadable ||
                         report.status == load_status::values_missing;
  if (cut_short && data_file.buffer.error() != 0) {
    report_system_error(err, data_file_name, data_file.buffer.error());
    return 1;
  }
  report_load_problem(err, data_file_name, report);
  if (report.status == load_status::out_of_memory || !err) return 1;
  const values_by_position values = keep_values_by_position(table);

  if (!list_pairs(table, out)) return output_failed(console);
  out << "===============\n";
  order_by_value(table);
  if (!list_pairs(table, out)) return output_failed(console);

  const dialogue_end end = run_queries(table, values, console.in, out, err);
  if (end == dialogue_end::output_failed) return output_failed(console);
  if (!err) return 1;
  if (console.in_buffer.error() != 0) {
    report_system_error(err, "standard input", console.in_buffer.error());
    return 1;
  }
  if (!pause_console(console.in, out)) return output_failed(console);
  return 0;
}

// The end of a run that only prints: 0 once it is all out.
int printed(console& console) {
  if (!console.out.flush()) return output_failed(console);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  claim_standard_descriptors();
  console console;
  // Every read from the console first flushes what was written, so a prompt is
  // on the screen before the program waits; messages go out line by line.
  console.in.tie(&console.out);
  console.err.setf(std::ios::unitbuf);

  std::string bad_argument;
  switch (read_arguments(argc, argv, bad_argument)) {
    case program_request::run:
      return stages(console);
    case program_request::help:
      write_help(console.out);
      return printed(console);
    case program_request::version:
      write_version(console.out);
      return printed(console);
    case program_request::bad_argument:
      report_bad_argument(console.err, bad_argument);
      break;
  }
  return 2;
}
