#include "driver/arguments.h"

#include "driver/diagnostics.h"
#include "platform/command_line.h"

namespace {

program_request request_of(const std::string& argument) {
  if (argument == "--help") return program_request::help;
  if (platform_help_switch != nullptr && argument == platform_help_switch) {
    return program_request::help;
  }
  if (argument == "--version") return program_request::version;
  return program_request::bad_argument;
}

}  // namespace

program_request read_arguments(int argc, const char* const* argv, std::string& bad) {
  if (argc <= 1) return program_request::run;
  const program_request first = request_of(argv[1]);
  if (argc == 2 && first != program_request::bad_argument) return first;
  // One switch alone is understood; otherwise the first argument that is not
  // a switch, or the second switch, is the one to name.
  bad = first == program_request::bad_argument ? argv[1] : argv[2];
  return program_request::bad_argument;
}

void write_help(byte_writer& out) {
  out.write(
      "Usage: datapairs [--help | --version]\n"
      "\n"
      "Reads the file raw1.dat in the current directory: white-space separated\n"
      "integers, a count N and then N values. Lists each value with the position at\n"
      "which it was read, as position(index):value, then lists them again from the\n"
      "largest value to the smallest, each keeping the index at which it was read.\n"
      "\n"
      "Then it asks for pairs \"index value\" on standard input and answers\n"
      "\"Data exists!!\" when the file held that value at that index, \"Data does not\n"
      "exist!!\" otherwise. An index outside the table (such as -1), the end of the\n"
      "input or anything that is not a number ends the questions; the program then\n"
      "waits for one key and ends.\n"
      "\n"
      "Exit status: 0 after a complete run; 1 when something failed (raw1.dat cannot\n"
      "be opened or read, memory, standard input or output), said on standard error;\n"
      "2 for an argument not understood.\n"
      "\n"
      "  --help     show this text and end\n"
      "  --version  show the version and end\n");
}

void write_version(byte_writer& out) {
  out.write("datapairs " DATAPAIRS_VERSION "\n");
}

std::string bad_argument_line(const std::string& argument) {
  return message_line(quoted_token(argument),
                      "argument not understood (datapairs --help lists the ones that are)");
}
