#ifndef DATAPAIRS_DRIVER_RUN_H_
#define DATAPAIRS_DRIVER_RUN_H_

#include <functional>
#include <string>

#include "io/byte_io.h"
#include "platform/pause.h"

// The process's exit statuses.
enum exit_status : int {
  exit_complete = 0,  // a complete run, or a switch that only prints
  exit_failed = 1,    // something failed, and standard error says what
  exit_usage = 2,     // the command line asks for something not understood
};

// What a run works with: the console's streams and the system's services,
// handed in so that tests can stand in for every one of them.
struct run_context {
  byte_reader& in;             // standard input, tied to `out`
  byte_writer& out;            // standard output
  byte_writer& err;            // standard error
  std::string data_file_name;  // as given: the open error and messages name it so
  std::function<opened_source(const std::string& name)> open_data_file;
  std::function<pause_outcome(byte_reader& in, byte_writer& out)> pause;
  bool messages_start_lines = false;  // a message after a prompt begins a line of its own
};

// One run of the program: opens the data file, says "Success", loads it, lists
// the records, writes the separator, orders them by value, lists them again,
// answers the questions and pauses. The first failure ends the run, said in
// one line on `err` (unless `err` is what failed), with exit_failed; a complete
// run gives exit_complete.
exit_status run_program(run_context& context);

#endif  // DATAPAIRS_DRIVER_RUN_H_
