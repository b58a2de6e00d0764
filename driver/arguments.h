#ifndef DATAPAIRS_DRIVER_ARGUMENTS_H_
#define DATAPAIRS_DRIVER_ARGUMENTS_H_

#include <string>
#include <vector>

#include "driver/quoting.h"

// The data file read when the command line names none: in the working directory.
inline const std::string default_data_file = "raw1.dat";

// What the command line asks for.
enum class program_request {
  run,      // the run, on `data_file`
  help,     // --help (or the platform's own help switch, /? on Windows)
  version,  // --version
  usage,    // a command line not understood: `message` says why
};

struct command_line {
  program_request request = program_request::run;
  std::string data_file = default_data_file;
  std::string message;  // for usage: the line for standard error
};

// Reads the arguments after the program's name, as program_arguments
// (platform/command_line.h) gives them: "datapairs [--help | --version]
// [--] [FILE]". FILE, used exactly as given, names the data file; "--" ends the
// switches, so that a file whose name begins with '-' can be named. A switch
// prints and ends, whatever file is named; --help and --version together, an
// unknown switch or a second file are a usage error, whose message quotes the
// argument for a terminal of the given character set.
command_line read_arguments(const std::vector<std::string>& arguments, character_set characters);

#endif  // DATAPAIRS_DRIVER_ARGUMENTS_H_
