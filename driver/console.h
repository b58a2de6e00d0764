#ifndef DATAPAIRS_DRIVER_CONSOLE_H_
#define DATAPAIRS_DRIVER_CONSOLE_H_

#include <optional>
#include <string>
#include <string_view>

#include "driver/quoting.h"
#include "io/byte_io.h"
#include "platform/line_editor.h"

// How the person's console shows what the program says, known when the
// console is built.
struct console_manners {
  // What the person's terminal shows of outside text as it is (quoting.h).
  character_set characters = character_set::not_utf8;
  // Where standard error shows on the screen right after standard output, and
  // nothing ends a prompt's line before a message about the answer: the
  // message begins a line of its own.
  bool messages_start_lines = false;
  // Where standard error shows there too, but the answers are typed at the
  // terminal that shows standard output, whose echo of the line end ends the
  // prompt's line: a message begins a line of its own only about an answer
  // that was in before its question went out (typed on an earlier one's line).
  bool echo_ends_lines = false;
};

// The three standard streams as a person at the console meets them. Standard
// input is tied to standard output: every wait for input first sends what was
// written, so that all of it is on the screen before the program waits.
class console {
 public:
  // Standard input read plainly: a question's prompt is written to standard
  // output like everything else.
  console(byte_source& input, byte_sink& out_sink, byte_sink& err_sink,
          console_manners manners = {});
  // Standard input read through `editor`, which draws each question's prompt
  // itself, before the line it reads.
  console(line_editor& editor, byte_sink& out_sink, byte_sink& err_sink,
          console_manners manners = {});

  character_set characters() const { return manners_.characters; }

  // Writes `lines` on standard error in one write, so that programs sharing
  // standard error do not tear them; returns the error that stopped it, or 0.
  io_error say(const std::string& lines);

  // Says a message about the answer just read, as say() does, on a line of
  // its own where the console's manners ask for it; where the answer was
  // typed on the line of an earlier one, after the question it answers.
  io_error say_about_answer(const std::string& line);

  // Puts a question before the person: sends all that was written before it,
  // and `prompt`, which the answer follows on its last line. Where an editor
  // reads the answer, that last line is handed to the editor's next read,
  // which draws it; when the answer is in already (two pairs typed on one
  // line), show_question() puts it out first, so the screen reads as without
  // the editor. Returns the error of standard output, or 0.
  io_error ask(std::string_view prompt);

  // Writes the last question's last line to standard output where no read has
  // drawn it yet. Called before anything is written about an answer, and when
  // the questions end.
  void show_question();

 private:
  // Standard input read plainly, noting each read: a question asked since
  // the last one is still on the screen's line.
  class plain_input : public byte_source {
   public:
    explicit plain_input(byte_source& source) : source_(source) {}
    read_outcome read_some(char* buffer, std::size_t capacity) override;
    bool question_on_line = false;

   private:
    byte_source& source_;
  };

  // Standard input read by the editor, which is handed the question not yet
  // shown as the prompt of its read.
  class editor_input : public byte_source {
   public:
    editor_input(line_editor& editor, std::string& question)
        : editor_(editor), question_(question) {}
    read_outcome read_some(char* buffer, std::size_t capacity) override;

   private:
    line_editor& editor_;
    std::string& question_;
  };

  console_manners manners_;
  // The last line of the latest question, while it is on the screen neither
  // by an editor's read nor by show_question().
  std::string unshown_question_;
  // One of the two, as standard input is read; declared before the streams,
  // which are built over them.
  std::optional<plain_input> plain_;
  std::optional<editor_input> editor_;

 public:
  byte_writer out;
  byte_writer err;
  byte_reader in;
};

#endif  // DATAPAIRS_DRIVER_CONSOLE_H_
