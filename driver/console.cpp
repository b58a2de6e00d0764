#include "driver/console.h"

#include <utility>

console::console(byte_source& input, byte_sink& out_sink, byte_sink& err_sink,
                 console_manners manners)
    : manners_(manners), plain_(std::in_place, input), out(out_sink), err(err_sink), in(*plain_) {
  in.tie(&out);
}

console::console(line_editor& editor, byte_sink& out_sink, byte_sink& err_sink,
                 console_manners manners)
    : manners_(manners),
      editor_(std::in_place, editor, unshown_question_),
      out(out_sink),
      err(err_sink),
      in(*editor_) {
  in.tie(&out);
}

io_error console::say(const std::string& lines) {
  err.write(lines);
  return err.flush();
}

io_error console::say_about_answer(const std::string& line) {
  // An answer typed on the line of an earlier one was in before its question
  // was drawn: the question goes out first, as it would without the editor,
  // and the message begins a line below it. A failure to write the question
  // stays with standard output, which reports it at its next flush.
  if (!unshown_question_.empty()) {
    show_question();
    out.flush();
    return say('\n' + line);
  }
  const bool on_line = plain_ && plain_->question_on_line && manners_.echo_ends_lines;
  return say(manners_.messages_start_lines || on_line ? '\n' + line : line);
}

io_error console::ask(std::string_view prompt) {
  const std::size_t last_line = plain_ ? prompt.size() : prompt.rfind('\n') + 1;
  out.write(prompt.substr(0, last_line));
  if (plain_) plain_->question_on_line = true;
  unshown_question_ = prompt.substr(last_line);
  return out.flush();
}

void console::show_question() {
  out.write(std::exchange(unshown_question_, std::string()));
}

read_outcome console::editor_input::read_some(char* buffer, std::size_t capacity) {
  const std::string prompt = std::exchange(question_, std::string());
  return editor_.read_some(prompt, buffer, capacity);
}

read_outcome console::plain_input::read_some(char* buffer, std::size_t capacity) {
  question_on_line = false;
  return source_.read_some(buffer, capacity);
}
