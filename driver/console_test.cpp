#include "driver/console.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/editor_stand_in.h"
#include "tests/support/io_doubles.h"
#include "tests/support/program_texts.h"

namespace {

TEST(ConsoleAsk, ReadPlainlyAQuestionGoesOutWithAllBeforeIt) {
  string_sink out_sink;
  string_sink err_sink;
  string_source input("1 7\n");
  console streams(input, out_sink, err_sink);
  streams.out.write(exists);
  EXPECT_EQ(streams.ask(prompt), 0);
  EXPECT_EQ(out_sink.pieces(), std::vector<std::string>{exists + prompt});
}

// A line editor is handed the question's last line as the prompt of its next
// read, and draws it; when no read waits for it, it goes out when shown.
TEST(ConsoleAsk, AQuestionsLastLineIsTheEditorsToDraw) {
  string_sink out_sink;
  string_sink err_sink;
  editor_stand_in editor("1 7\n", 2);
  console streams(editor, out_sink, err_sink);
  streams.out.write(exists);
  EXPECT_EQ(streams.ask(prompt), 0);
  EXPECT_EQ(out_sink.text(), exists + "\n");
  EXPECT_EQ(streams.in.peek(), '1');
  EXPECT_EQ(editor.prompts, std::vector<std::string>{prompt_text});
  EXPECT_EQ(out_sink.text(), exists + "\n") << "the prompt is the editor's to draw";
  streams.in.advance();
  streams.in.advance();
  EXPECT_EQ(streams.in.peek(), '7');
  EXPECT_EQ(editor.prompts, (std::vector<std::string>{prompt_text, ""}));

  EXPECT_EQ(streams.ask("\nAgain"), 0);
  streams.show_question();
  streams.show_question();
  streams.out.write("Press");
  EXPECT_EQ(streams.out.flush(), 0);
  EXPECT_EQ(out_sink.text(), exists + "\n\nAgainPress");
  EXPECT_EQ(editor.prompts, (std::vector<std::string>{prompt_text, ""}));
}

// Where an editor reads, an answer typed on the line of an earlier one comes
// in before its question is drawn; a message about it follows the question on
// a line of its own, as it would without the editor. An answer typed after
// its question is drawn gets its message as the console's manners say.
TEST(ConsoleAsk, AMessageAboutAnAnswerTypedAheadFollowsItsQuestion) {
  string_sink out_sink;
  string_sink err_sink;
  editor_stand_in editor("1 7 x\ny\n", 6);  // a line a read
  console streams(editor, out_sink, err_sink);
  const auto take_line = [&streams] {
    while (streams.in.peek() != '\n')
      streams.in.advance();
    streams.in.advance();
  };
  EXPECT_EQ(streams.ask(prompt), 0);
  EXPECT_EQ(streams.in.peek(), '1');
  streams.out.write(exists);
  EXPECT_EQ(streams.ask(prompt), 0);
  EXPECT_EQ(streams.say_about_answer("x is no number\n"), 0);
  EXPECT_EQ(out_sink.text(), "\n" + exists + prompt);
  EXPECT_EQ(err_sink.text(), "\nx is no number\n");
  take_line();
  // Twice: the next answer, typed after its question, is met as usual.
  EXPECT_EQ(streams.ask(prompt), 0);
  EXPECT_EQ(streams.in.peek(), 'y');
  EXPECT_EQ(streams.say_about_answer("y is no number\n"), 0);
  EXPECT_EQ(out_sink.text(), "\n" + exists + prompt + "\n");
  EXPECT_EQ(err_sink.text(), "\nx is no number\ny is no number\n");
  EXPECT_EQ(editor.prompts, (std::vector<std::string>{prompt_text, prompt_text}));
}

// Read plainly at the terminal that shows standard output, an answer typed
// after its question has its line ended by the terminal's echo; one typed on
// the line of an earlier answer was in before its question went out, so a
// message about it begins a line of its own. Elsewhere the manners decide.
TEST(ConsoleAsk, AMessageAboutAnAnswerReadBeforeItsQuestionBeginsALine) {
  const auto messages = [](const console_manners& manners) {
    string_sink out_sink;
    string_sink err_sink;
    string_source input("1 7 x\ny\n", 6);  // a line a read
    console streams(input, out_sink, err_sink, manners);
    const auto take_line = [&streams] {
      while (streams.in.peek() != '\n')
        streams.in.advance();
      streams.in.advance();
    };
    EXPECT_EQ(streams.ask(prompt), 0);
    while (streams.in.peek() != 'x')  // "1 7 ", answered
      streams.in.advance();
    EXPECT_EQ(streams.ask(prompt), 0);
    EXPECT_EQ(streams.in.peek(), 'x');
    EXPECT_EQ(streams.say_about_answer("x is no number\n"), 0);
    take_line();
    // Twice: the next answer, read after its question, is met as usual.
    EXPECT_EQ(streams.ask(prompt), 0);
    EXPECT_EQ(streams.in.peek(), 'y');
    EXPECT_EQ(streams.say_about_answer("y is no number\n"), 0);
    EXPECT_EQ(out_sink.text(), prompt + prompt + prompt);
    return err_sink.text();
  };
  console_manners typed_here;
  typed_here.echo_ends_lines = true;
  EXPECT_EQ(messages(typed_here), "\nx is no number\ny is no number\n");
  EXPECT_EQ(messages({}), "x is no number\ny is no number\n");
  console_manners apart;
  apart.messages_start_lines = true;
  EXPECT_EQ(messages(apart), "\nx is no number\n\ny is no number\n");
}

TEST(ConsoleAsk, AQuestionThatCannotBeShownFailsStandardOutput) {
  failing_sink out_sink(1, ENOSPC);
  string_sink err_sink;
  editor_stand_in editor("");
  console streams(editor, out_sink, err_sink);
  EXPECT_EQ(streams.ask(prompt), 0);
  streams.show_question();
  streams.out.write("Press");
  EXPECT_EQ(streams.out.flush(), ENOSPC);
  EXPECT_EQ(out_sink.text(), "\n");
}

// Standard input is tied to standard output: a read, with or without a
// question before it, first sends everything written, read plainly or by an
// editor alike.
TEST(ConsoleTie, EveryReadFirstSendsWhatWasWritten) {
  string_sink plain_out;
  string_sink plain_err;
  string_source input("7\n");
  console plain(input, plain_out, plain_err);
  string_sink edited_out;
  string_sink edited_err;
  editor_stand_in editor("7\n");
  console edited(editor, edited_out, edited_err);
  for (console* streams : {&plain, &edited}) {
    SCOPED_TRACE(streams == &plain ? "read plainly" : "read by an editor");
    const string_sink& out_sink = streams == &plain ? plain_out : edited_out;
    streams->out.write("0(0):5\n");
    EXPECT_EQ(streams->in.peek(), '7');
    EXPECT_EQ(out_sink.text(), "0(0):5\n");
  }
}

}  // namespace
