// datapairs: lists the integers of raw1.dat with the index at which each was
// read, lists them again from the largest value to the smallest, then answers
// whether the file held a given value at a given index.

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
  console.err.write(message_line("standard output", error_text(error)));
  console.err.flush();
  return exit_failed;
}

exit_status said_bad_argument(console& console, const std::string& argument) {
  console.err.write(bad_argument_line(argument));
  console.err.flush();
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

  std::string bad_argument;
  switch (read_arguments(argc, argv, bad_argument)) {
    case program_request::run: {
      run_context context{streams->in, streams->out,   streams->err,
                          "raw1.dat",  open_data_file, pause_console};
      return run_program(context);
    }
    case program_request::help:
      write_help(streams->out);
      return printed(*streams);
    case program_request::version:
      write_version(streams->out);
      return printed(*streams);
    case program_request::bad_argument:
      break;
  }
  return said_bad_argument(*streams, bad_argument);
}
