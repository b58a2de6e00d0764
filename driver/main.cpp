// datapairs: lists the integers of a data file (raw1.dat unless named) with the
// index at which each was read, lists them again from the largest value to the
// smallest, then answers whether the file held a given value at a given index.

#include <memory>
#include <new>
#include <string>

#include "driver/arguments.h"
#include "driver/diagnostics.h"
#include "driver/run.h"
#include "platform/descriptor_io.h"
#include "platform/pause.h"
#include "platform/system_io.h"

namespace {

// The process's standard streams, each straight over its descriptor, with
// standard input tied to standard output: every wait for input first sends
// what was written, so that a prompt is on the screen before the program waits.
struct console {
  console() { in.tie(&out); }

  descriptor_source in_source{standard_input};
  descriptor_sink out_sink{standard_output};
  descriptor_sink err_sink{standard_error};
  byte_reader in{in_source};
  byte_writer out{out_sink};
  byte_writer err{err_sink};
};

opened_source open_data_file(const std::string& name) {
  return open_file_source(name.c_str());
}

// The end of a switch that only prints: complete once it is all out.
exit_status printed(console& console) {
  const io_error error = console.out.flush();
  if (error == 0) return exit_complete;
  say(console.err, message_line("standard output", error_text(error)));
  return exit_failed;
}

exit_status said_usage(console& console, const std::string& message) {
  say(console.err, message);
  return exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
  claim_standard_descriptors();
  // The console's buffers would take most of a small stack.
  const std::unique_ptr<console> streams(new (std::nothrow) console);
  if (!streams) {
    descriptor_sink err(standard_error);
    const std::string line = message_line("standard streams", "out of memory");
    err.write_all(line.data(), line.size());
    return exit_failed;
  }

  const command_line line = read_arguments(argc, argv);
  switch (line.request) {
    case program_request::run:
      break;
    case program_request::help:
      write_help(streams->out);
      return printed(*streams);
    case program_request::version:
      write_version(streams->out);
      return printed(*streams);
    case program_request::usage:
      return said_usage(*streams, line.message);
  }
  run_context context{streams->in,    streams->out,   streams->err,
                      line.data_file, open_data_file, pause_console};
  // A message that follows a prompt still standing on the screen, with no
  // echoed line end after it, begins a line of its own.
  context.messages_start_lines =
      is_terminal(standard_output) && is_terminal(standard_error) && !is_terminal(standard_input);
  return run_program(context);
}
