#ifndef DATAPAIRS_DRIVER_RUN_H_
#define DATAPAIRS_DRIVER_RUN_H_

#include <string>

#include "driver/console.h"
#include "io/byte_io.h"
#include "platform/pause.h"

// The process's exit statuses.
enum exit_status : int {
  exit_complete = 0,  // a complete run, or a switch that only prints
  exit_failed = 1,    // something failed, and standard error says what
  exit_usage = 2,     // the command line asks for something not understood
};

// What a run asks of the system besides its streams; tests stand in for it.
class run_services {
 public:
  virtual ~run_services() = default;
  // Opens the data file named `name`, or says why it cannot be opened.
  virtual opened_source open_data_file(const std::string& name) = 0;
  // Holds the console until a key is pressed (platform/pause.h).
  virtual pause_outcome pause(byte_reader& in, byte_writer& out) = 0;
};

// What a run works with.
struct run_context {
  console& streams;
  run_services& services;
  // As given: the open error and every message name it so.
  std::string data_file_name;
};

// One run of the program: opens the data file, says "Success", loads it, lists
// the records, writes the separator, orders them by value, lists them again,
// answers the questions and pauses. The first failure ends the run, said in
// one line on standard error (unless that is what failed), with exit_failed; a
// complete run gives exit_complete. A warning (a malformed file, a typo) is
// said on standard error, and the run goes on whether or not it could be.
exit_status run_program(const run_context& context);

#endif  // DATAPAIRS_DRIVER_RUN_H_
