// datapairs: lists the integers of a data file (raw1.dat unless named) with the
// index at which each was read, lists them again from the largest value to the
// smallest, then answers whether the file held a given value at a given index.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "driver/arguments.h"
#include "driver/console.h"
#include "driver/messages.h"
#include "driver/run.h"
#include "platform/command_line.h"
#include "platform/descriptor_io.h"
#include "platform/line_editor.h"
#include "platform/locale.h"
#include "platform/pause.h"
#include "platform/system_io.h"

namespace {

// The system's services, as the run asks for them.
class system_services : public run_services {
 public:
  opened_source open_data_file(const std::string& name) override {
    return open_file_source(name.c_str());
  }
  pause_outcome pause(byte_reader& in, byte_writer& out) override { return pause_console(in, out); }
};

// The end of a switch that only prints `text`: complete once it is all out.
exit_status printed(console& streams, std::string_view text) {
  streams.out.write(text);
  const io_error error = streams.out.flush();
  if (error == 0) return exit_complete;
  streams.say(output_failed_line(error));
  return exit_failed;
}

// How the console shows what the program says. A message about an answer
// begins a line of its own where it would otherwise go on from the prompt's
// line: where standard error reaches the place standard output does, unless
// the answer was typed after its question at a terminal that shows standard
// output, whose echo of the line end ended that line.
console_manners manners_of_this_console(character_set characters) {
  console_manners manners;
  manners.characters = characters;
  const bool shared = same_destination(standard_output, standard_error);
  const bool typed_here =
      is_terminal(standard_input) && same_destination(standard_input, standard_output);
  manners.messages_start_lines = shared && !typed_here;
  manners.echo_ends_lines = shared && typed_here;
  return manners;
}

exit_status run_command_line(int argc, const char* const* argv) {
  const character_set characters =
      user_character_set_is_utf8() ? character_set::utf8 : character_set::not_utf8;
  const command_line line = read_arguments(program_arguments(argc, argv), characters);
  // At a terminal the questions are read through a line editor, where the
  // platform's console does not edit lines itself.
  const std::unique_ptr<line_editor> editor =
      line.request == program_request::run ? open_line_editor() : nullptr;
  descriptor_source plain_input(standard_input);
  descriptor_sink out_sink(standard_output);
  descriptor_sink err_sink(standard_error);
  // Only a run says anything about outside text or answers; a switch asks
  // nothing of the system about its streams.
  const console_manners manners = line.request == program_request::run
                                      ? manners_of_this_console(characters)
                                      : console_manners{};
  std::optional<console> chosen;
  if (editor) {
    chosen.emplace(*editor, out_sink, err_sink, manners);
  } else {
    chosen.emplace(plain_input, out_sink, err_sink, manners);
  }
  console& streams = *chosen;

  switch (line.request) {
    case program_request::run:
      break;
    case program_request::help:
      return printed(streams, help_text());
    case program_request::version:
      return printed(streams, version_text);
    case program_request::usage:
      streams.say(line.message);
      return exit_usage;
  }
  system_services services;
  return run_program({streams, services, line.data_file});
}

// Says that memory ran out, in one write and without taking any.
void say_out_of_memory() {
  char line[128];
  const std::size_t length = out_of_memory_line(line, sizeof line);
  descriptor_sink(standard_error).write_all(line, length);
}

// A throw takes memory of its own, for the exception. libstdc++ takes it from
// the heap, and where the heap has none, from a pool of some 64 KiB it makes
// before main; where memory was short even then, the pool is empty, and a
// throw with no room for its exception would abort the program. So the run
// keeps a reserve for that exception (the parachute of the old Mac programs),
// which a failed allocation gives back before it throws. It is needed once:
// a run with no pool fails at its first buffers (64 KiB for standard input,
// before any allocation that the input sizes), and the first failure there
// ends it; in a run that gets further the pool is there for every later
// throw. The reserve is the program's one piece of state outside its
// functions besides the terminal's: the handler of a failed allocation takes
// no argument.
void* exception_reserve = nullptr;

void give_back_the_reserve_and_throw() {
  std::free(exception_reserve);
  exception_reserve = nullptr;
  throw std::bad_alloc();
}

}  // namespace

int main(int argc, char** argv) {
  claim_standard_descriptors();
  // Room for a few exceptions at once: one takes a few hundred bytes. Without
  // it the run cannot begin.
  exception_reserve = std::malloc(std::size_t{16} << 10);
  if (exception_reserve == nullptr) {
    say_out_of_memory();
    return exit_failed;
  }
  std::set_new_handler(give_back_the_reserve_and_throw);
  // The one place where running out of a small, fixed allocation (a stream's
  // buffer, a message) is caught, wherever it happened.
  try {
    return run_command_line(argc, argv);
  } catch (const std::bad_alloc&) {
    say_out_of_memory();
    return exit_failed;
  }
}
