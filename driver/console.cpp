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
      held_(std::in_place, out_sink),
      editor_(std::in_place, editor, *held_),
      out(*held_),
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
  if (held_ && held_->holds_line()) {
    out.write(held_->take());
    out.flush();
    return say('\n' + line);
  }
  const bool on_line = plain_ && plain_->question_on_line && manners_.echo_ends_lines;
  return say(manners_.messages_start_lines || on_line ? '\n' + line : line);
}

io_error console::ask(std::string_view prompt) {
  if (plain_) {
    out.write(prompt);
    plain_->question_on_line = true;
    return out.flush();
  }
  const std::size_t last_line = prompt.rfind('\n') + 1;  // 0 when it has no line end
  out.write(prompt.substr(0, last_line));
  const io_error error = out.flush();
  held_->hold(prompt.substr(last_line));
  return error;
}

io_error console::held_prompt::write_all(const char* data, std::size_t size) {
  const std::string line = take();
  if (!line.empty()) {
    if (const io_error error = sink_.write_all(line.data(), line.size())) return error;
  }
  return sink_.write_all(data, size);
}

std::string console::held_prompt::take() {
  return std::exchange(line_, std::string());
}

read_outcome console::prompted_editor::read_some(char* buffer, std::size_t capacity) {
  editor_.set_prompt(prompt_.take());
  return editor_.read_some(buffer, capacity);
}

read_outcome console::plain_input::read_some(char* buffer, std::size_t capacity) {
  question_on_line = false;
  return source_.read_some(buffer, capacity);
}
