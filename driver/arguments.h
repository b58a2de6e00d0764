#ifndef DATAPAIRS_DRIVER_ARGUMENTS_H_
#define DATAPAIRS_DRIVER_ARGUMENTS_H_

#include <string>

#include "io/byte_io.h"

// What the command line asks for. Without arguments the program runs as it
// always has; the arguments below only ever print and end.
enum class program_request {
  run,           // no arguments
  help,          // --help (or the platform's own help switch, /? on Windows)
  version,       // --version
  bad_argument,  // anything else
};

// Reads the arguments after the program's name. For bad_argument, `bad` is set
// to the first argument not understood.
program_request read_arguments(int argc, const char* const* argv, std::string& bad);

// The usage text that --help prints.
void write_help(byte_writer& out);

// "datapairs VERSION" and a line end, as --version prints it.
void write_version(byte_writer& out);

// The line for standard error that names an argument not understood.
std::string bad_argument_line(const std::string& argument);

#endif  // DATAPAIRS_DRIVER_ARGUMENTS_H_
