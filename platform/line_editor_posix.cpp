#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

#include "platform/line_editor.h"
#include "platform/system_io.h"
#include "platform/system_io_posix.h"
#include "platform/terminal_hold_posix.h"

// The line editor is libedit's, driven so that nothing else changes: the
// program's own reading takes the characters (libedit's would take descriptor
// 0 out of non-blocking mode, and give up on a second interrupted read), the
// program's own signal handling gives the terminal back (libedit's sends the
// signal again to the whole process group), and libedit's own complaints go
// nowhere, so that standard error keeps its one-line messages.

namespace {

// How many earlier lines up and Ctrl-R can reach.
constexpr int history_size = 500;

class edited_input : public line_editor {
 public:
  edited_input() = default;
  ~edited_input() override;
  edited_input(const edited_input&) = delete;
  edited_input& operator=(const edited_input&) = delete;

  // Sets libedit up on the terminal; false where it is not one libedit can
  // edit on.
  bool take_terminal();

  read_outcome read_some(char* buffer, std::size_t capacity) override;
  void set_prompt(std::string prompt) override { prompt_ = std::move(prompt); }

 private:
  // The next line from the editor; false at the end of the input, or with
  // error_ set when reading failed.
  bool next_line();

  static edited_input& of(EditLine* editor);
  static char* prompt_of(EditLine* editor);
  static int read_character(EditLine* editor, wchar_t* character);

  FILE* complaints_ = nullptr;  // where libedit's own messages go: nowhere
  EditLine* editor_ = nullptr;
  History* history_ = nullptr;
  HistEvent event_{};
  std::string prompt_;
  std::string line_;        // the line being handed out, its line end included
  std::size_t given_ = 0;   // how much of it has been
  std::mbstate_t shift_{};  // within a character of several bytes
  bool modes_known_ = false;
  io_error error_ = 0;
};

edited_input::~edited_input() {
  if (editor_ != nullptr) el_end(editor_);
  if (history_ != nullptr) history_end(history_);
  if (complaints_ != nullptr) std::fclose(complaints_);
}

bool edited_input::take_terminal() {
  const char* const terminal = std::getenv("TERM");
  if (terminal == nullptr || *terminal == '\0' || std::strcmp(terminal, "dumb") == 0) return false;
  if (!is_terminal(standard_input) || !is_terminal(standard_output)) return false;
  // The editor shows and moves over characters of the user's encoding.
  std::setlocale(LC_CTYPE, "");
  complaints_ = std::fopen("/dev/null", "w");
  if (complaints_ == nullptr) return false;
  editor_ = el_init("datapairs", stdin, stdout, complaints_);
  history_ = history_init();
  if (editor_ == nullptr || history_ == nullptr) return false;
  int editing = 0;
  if (el_get(editor_, EL_EDITMODE, &editing) != 0 || editing == 0) return false;
  history(history_, &event_, H_SETSIZE, history_size);
  el_set(editor_, EL_CLIENTDATA, static_cast<void*>(this));
  el_set(editor_, EL_EDITOR, "emacs");
  el_set(editor_, EL_HIST, history, history_);
  el_set(editor_, EL_PROMPT, prompt_of);
  el_set(editor_, EL_GETCFN, read_character);
  // Ctrl-R searches back through the lines typed, as in a shell.
  el_set(editor_, EL_BIND, "^R", "em-inc-search-prev", nullptr);
  return true;
}

read_outcome edited_input::read_some(char* buffer, std::size_t capacity) {
  if (given_ == line_.size() && !next_line()) return {0, error_};
  const std::size_t size = std::min(capacity, line_.size() - given_);
  std::memcpy(buffer, line_.data() + given_, size);
  given_ += size;
  return {size, 0};
}

bool edited_input::next_line() {
  // While the editor holds the terminal, every signal that ends or stops the
  // program gives the terminal back first. The editor draws the prompt before
  // it takes the terminal's modes; meanwhile what is typed is neither echoed by
  // the terminal nor held for a whole line, so that the editor, reading it,
  // shows it once. (The editor takes a terminal in these modes for its own
  // and leaves its idea of the line mode as it was.)
  error_ = hold_terminal(STDIN_FILENO, nullptr, 0);
  if (error_ != 0) return false;
  modes_known_ = false;
  int count = 0;
  const char* const line = el_gets(editor_, &count);
  const int read_error = errno;
  release_terminal(false);
  if (line == nullptr || count <= 0) {
    // read_character, called by the editor, sets error_ when reading failed.
    // cppcheck-suppress knownConditionTrueFalse
    if (count < 0 && error_ == 0) error_ = read_error != 0 ? read_error : EIO;
    return false;
  }
  line_.assign(line, static_cast<std::size_t>(count));
  given_ = 0;
  const std::size_t length = line_.size() - (line_.back() == '\n' ? 1 : 0);
  if (length > 0) history(history_, &event_, H_ENTER, line_.substr(0, length).c_str());
  return true;
}

edited_input& edited_input::of(EditLine* editor) {
  void* input = nullptr;
  el_get(editor, EL_CLIENTDATA, &input);
  return *static_cast<edited_input*>(input);
}

char* edited_input::prompt_of(EditLine* editor) {
  return of(editor).prompt_.data();
}

// Takes the next character typed: 1 with it, 0 at the end of the input, -1
// when reading failed. After a stop, or when the window has changed size, the
// line is drawn again.
int edited_input::read_character(EditLine* editor, wchar_t* character) {
  edited_input& input = of(editor);
  if (!input.modes_known_) {
    // The editor has set the terminal's modes by now: they are the ones to
    // take again after a stop.
    held_modes_are_current();
    input.modes_known_ = true;
  }
  for (;;) {
    char byte = 0;
    const ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 0) return 0;
    if (got > 0) {
      const std::size_t taken = std::mbrtowc(character, &byte, 1, &input.shift_);
      if (taken == static_cast<std::size_t>(-2)) continue;
      if (taken == static_cast<std::size_t>(-1)) {
        // Not a character of the encoding: the byte stands for itself.
        input.shift_ = std::mbstate_t{};
        *character = static_cast<unsigned char>(byte);
      }
      return 1;
    }
    const io_error error = errno;
    if (error == EINTR) {
      if (resized_since_asked()) el_resize(editor);
      if (continued_since_asked()) el_set(editor, EL_REFRESH);
    }
    input.error_ = after_failure(STDIN_FILENO, error, POLLIN);
    if (input.error_ != 0) return -1;
  }
}

}  // namespace

std::unique_ptr<line_editor> open_line_editor() {
  auto input = std::make_unique<edited_input>();
  if (!input->take_terminal()) return nullptr;
  return input;
}
