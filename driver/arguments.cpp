#include "driver/arguments.h"

#include "driver/quoting.h"
#include "platform/command_line.h"

namespace {

command_line usage_error(const std::string& reason) {
  command_line line;
  line.request = program_request::usage;
  line.message = "datapairs: " + reason + " (datapairs --help shows the usage)\n";
  return line;
}

bool is_help_switch(const std::string& argument) {
  return argument == "--help" ||
         (platform_help_switch != nullptr && argument == platform_help_switch);
}

}  // namespace

command_line read_arguments(int argc, const char* const* argv, character_set characters) {
  bool help = false;
  bool version = false;
  bool switches_ended = false;
  bool file_named = false;
  command_line line;
  for (int k = 1; k < argc; ++k) {
    const std::string argument = argv[k];
    const bool is_switch = !switches_ended && argument.size() > 1 && argument[0] == '-';
    if (!switches_ended && is_help_switch(argument)) {
      help = true;
    } else if (is_switch && argument == "--version") {
      version = true;
    } else if (is_switch && argument == "--") {
      switches_ended = true;
    } else if (is_switch) {
      return usage_error(quote(argument, characters) + ": argument not understood");
    } else if (file_named) {
      return usage_error(quote(argument, characters) + ": one data file at most");
    } else {
      line.data_file = argument;
      file_named = true;
    }
  }
  if (help && version) return usage_error("--help and --version cannot be used together");
  if (help) line.request = program_request::help;
  if (version) line.request = program_request::version;
  return line;
}

void write_help(byte_writer& out) {
  out.write(
      "Usage: datapairs [--] [FILE]\n"
      "       datapairs --help | --version\n"
      "\n"
      "Reads the data file FILE, or raw1.dat in the current directory: white-space\n"
      "separated integers, a count N and then N values. Lists each value with its\n"
      "index, the order in which it was read from 0, as place(index):value, where\n"
      "place is the line's place in the listing; then lists them again from the\n"
      "largest value to the smallest, each keeping its index.\n"
      "\n"
      "Then it asks for pairs \"index value\" on standard input and answers\n"
      "\"Data exists!!\" when the file held that value at that index, \"Data does not\n"
      "exist!!\" otherwise. A line holding something that is not a number is named\n"
      "on standard error and skipped, and the question is asked again. An index\n"
      "outside the table (such as -1) or the end of the input ends the questions;\n"
      "the program then waits for one key and ends.\n"
      "\n"
      "Exit status: 0 after a complete run; 1 when something failed (the data file\n"
      "cannot be opened or read, memory, standard input or output), said on standard\n"
      "error; 2 for a command line not understood.\n"
      "\n"
      "  --help     show this text and end\n"
      "  --version  show the version and end\n"
      "  --         end the switches: a FILE after it may begin with '-'\n"
      "--help and --version cannot be used together; either one ends the program\n"
      "without reading any file.\n");
}

void write_version(byte_writer& out) {
  out.write("datapairs " DATAPAIRS_VERSION "\n");
}
