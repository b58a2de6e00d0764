/*
 * Turns the argument list into one command_line in a single pass from left to right. A fault in
 * one argument returns at once from inside the loop, while the help and version switches are only
 * noted there and weighed against each other after it.
 */
#include "driver/arguments.h"

#include <utility>

#include "driver/messages.h"
#include "platform/command_line.h"

namespace {

command_line usage_error(std::string message) {
  command_line line;
  line.request = program_request::usage;
  line.message = std::move(message);
  return line;
}

bool is_help_switch(const std::string& argument) {
  return argument == "--help" ||
         (platform_help_switch != nullptr && argument == platform_help_switch);
}

}  // namespace

command_line read_arguments(const std::vector<std::string>& arguments, character_set characters) {
  bool help = false;
  bool version = false;
  bool switches_ended = false;
  bool file_named = false;
  command_line line;
  for (const std::string& argument : arguments) {
    // A lone "-" and an empty argument fail the size test, so both are taken as file names.
    const bool is_switch = !switches_ended && argument.size() > 1 && argument[0] == '-';
    if (!switches_ended && is_help_switch(argument)) {
      help = true;
    } else if (is_switch && argument == "--version") {
      version = true;
    } else if (is_switch && argument == "--") {
      switches_ended = true;
    } else if (is_switch) {
      return usage_error(unknown_argument_line(argument, characters));
    } else if (file_named) {
      return usage_error(second_file_line(argument, characters));
    } else {
      line.data_file = argument;
      // The name itself cannot show this: data_file starts out holding the default, and an empty
      // name is accepted.
      file_named = true;
    }
  }
  if (help && version) return usage_error(help_with_version_line());
  if (help) line.request = program_request::help;
  if (version) line.request = program_request::version;
  return line;
}
