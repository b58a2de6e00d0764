#ifndef DATAPAIRS_DRIVER_RUN_H_
#define DATAPAIRS_DRIVER_RUN_H_

#include <string>

#include "io/byte_io.h"
#include "platform/pause.h"

// The process's exit statuses.
enum exit_status : int {
  exit_complete = 0,  // a complete run, or a switch that only prints
  exit_failed = 1,    // something failed, and standard error says what
  exit_usage = 2,     // the command line asks for something not understood
};

// The three standard streams over their source and sinks, with standard input
// tied to standard output: every wait for input first sends what was written,
// so that a prompt is on the screen before the program waits.
struct console {
  console(byte_source& in_source, byte_sink& out_sink, byte_sink& err_sink)
      : out(out_sink), err(err_sink), in(in_source) {
    in.tie(&out);
  }

  byte_writer out;
  byte_writer err;
  byte_reader in;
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
  run_context(console& streams, run_services& services) : streams(streams), services(services) {}

  console& streams;
  run_services& services;
  // As given: the open error and every message name it so.
  std::string data_file_name = "raw1.dat";
  // A message after a prompt begins a line of its own (the prompt still stands
  // at the end of its line on the screen).
  bool messages_start_lines = false;
};

// One run of the program: opens the data file, says "Success", loads it, lists
// the records, writes the separator, orders them by value, lists them again,
// answers the questions and pauses. The first failure ends the run, said in
// one line on standard error (unless that is what failed), with exit_failed; a
// complete run gives exit_complete.
exit_status run_program(run_context& context);

#endif  // DATAPAIRS_DRIVER_RUN_H_
