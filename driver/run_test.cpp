#include "driver/run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/editor_stand_in.h"
#include "tests/support/io_doubles.h"
#include "tests/support/program_texts.h"

namespace {

// The system as a run in memory meets it: the data file that the open gives
// (or the error it fails with), and a pause that takes one byte of input, as
// the pause does where standard input is not a terminal.
class stand_in_services : public run_services {
 public:
  opened_source open_data_file(const std::string& name) override {
    opened_name = name;
    opened_source opened;
    opened.source = std::move(data_file);
    opened.error = open_error;
    return opened;
  }

  pause_outcome pause(byte_reader& in, byte_writer& out) override {
    ++pauses;
    out.write(pause_prompt);
    pause_outcome outcome;
    outcome.output_error = out.flush();
    if (in.peek() >= 0) in.advance();
    outcome.input_error = in.error();
    return outcome;
  }

  std::unique_ptr<byte_source> data_file;
  io_error open_error = 0;
  std::string opened_name;
  int pauses = 0;
};

class InProcessRun : public testing::Test {
 protected:
  // Runs the program on `data_file` (the source the open gives, or the error
  // it fails with) and `input`, writing through `out_sink` and `err_sink`.
  exit_status run(std::unique_ptr<byte_source> data_file, io_error open_error, byte_source& input,
                  byte_sink& out_sink, byte_sink& err_sink) {
    services.data_file = std::move(data_file);
    services.open_error = open_error;
    console streams(input, out_sink, err_sink);
    return run_program({streams, services, "raw1.dat"});
  }

  exit_status run(const std::string& data_file, const std::string& input) {
    string_source source(input);
    return run(std::make_unique<string_source>(data_file), 0, source, stdout_sink, stderr_sink);
  }

  stand_in_services services;
  string_sink stdout_sink;
  string_sink stderr_sink;
};

const std::string whole_run =
    success + listings_3575 + prompt + exists + prompt + does_not_exist + prompt + pause_prompt;

TEST_F(InProcessRun, RunsEveryStageInOrder) {
  EXPECT_EQ(run("3 5 7 5\n", "1 7\n0 7\n3 0\n"), exit_complete);
  EXPECT_EQ(services.opened_name, "raw1.dat");
  EXPECT_EQ(stdout_sink.text(), whole_run);
  EXPECT_EQ(stderr_sink.text(), "");
  EXPECT_EQ(services.pauses, 1);
}

TEST_F(InProcessRun, AMalformedFileIsListedWithOneLineOnStandardError) {
  EXPECT_EQ(run("4 1 x 3 4", "-1 0\n"), exit_complete);
  EXPECT_EQ(stdout_sink.text(),
            success + "0(0):1\n" + separator + "0(0):1\n" + prompt + pause_prompt);
  EXPECT_EQ(stderr_sink.text(), x_stops_the_load("raw1.dat"));
}

TEST_F(InProcessRun, TheOpenErrorIsSaidOnBothStreamsWithoutAPause) {
  string_source input("1 7\n");
  EXPECT_EQ(run(nullptr, ENOENT, input, stdout_sink, stderr_sink), exit_failed);
  EXPECT_EQ(stdout_sink.text(), open_failed("raw1.dat"));
  EXPECT_EQ(stderr_sink.text(), failure_line("raw1.dat", ENOENT));
  EXPECT_EQ(services.pauses, 0);
}

// A write error at every byte of a run's output: what came before it is out,
// the reason is said in one write, and nothing more is written, read or paused.
TEST_F(InProcessRun, AWriteErrorAtEveryByteEndsTheRunThere) {
  for (std::size_t fail_after = 0; fail_after < whole_run.size(); ++fail_after) {
    SCOPED_TRACE(testing::Message() << "fails after " << fail_after);
    failing_sink failing_out(fail_after, ENOSPC);
    string_sink messages;
    string_source input("1 7\n0 7\n3 0\n", 1);
    services.pauses = 0;
    EXPECT_EQ(run(std::make_unique<string_source>("3 5 7 5\n"), 0, input, failing_out, messages),
              exit_failed);
    EXPECT_EQ(failing_out.text(), whole_run.substr(0, fail_after));
    EXPECT_EQ(messages.pieces(), std::vector<std::string>{failure_line("standard output", ENOSPC)});
    EXPECT_EQ(services.pauses, fail_after < whole_run.size() - pause_prompt.size() ? 0 : 1);
  }
}

// A read error at every byte of the data file: after "Success", the reason is
// said and the run ends, unless every byte the load needed had arrived.
TEST_F(InProcessRun, AReadErrorAtEveryByteOfTheDataFileEndsTheRunAfterSuccess) {
  const std::string data_file = "3 5 7 5\n";
  for (std::size_t fail_after = 0; fail_after <= data_file.size(); ++fail_after) {
    SCOPED_TRACE(testing::Message() << "fails after " << fail_after);
    string_sink run_out;
    string_sink run_err;
    string_source input("1 7\n0 7\n3 0\n");
    services.pauses = 0;
    const exit_status status = run(std::make_unique<failing_source>(data_file, fail_after, EIO), 0,
                                   input, run_out, run_err);
    if (fail_after < data_file.size()) {
      EXPECT_EQ(status, exit_failed);
      EXPECT_EQ(run_out.text(), success);
      EXPECT_EQ(run_err.text(), failure_line("raw1.dat", EIO));
      EXPECT_EQ(services.pauses, 0);
    } else {
      EXPECT_EQ(status, exit_complete);
      EXPECT_EQ(run_out.text(), whole_run);
    }
  }
}

TEST_F(InProcessRun, AReadErrorOnStandardInputIsSaidWithoutAPause) {
  failing_source input("1 7\n", 4, EIO);
  EXPECT_EQ(run(std::make_unique<string_source>("3 5 7 5\n"), 0, input, stdout_sink, stderr_sink),
            exit_failed);
  EXPECT_EQ(stdout_sink.text(), success + listings_3575 + prompt + exists + prompt);
  EXPECT_EQ(stderr_sink.text(), failure_line("standard input", EIO));
  EXPECT_EQ(services.pauses, 0);
}

// With a line editor, the editor draws the prompt it reads after, so that
// prompt never reaches standard output; a prompt that no read follows goes out
// with the pause.
TEST_F(InProcessRun, ALineEditorDrawsThePromptItReadsAfter) {
  editor_stand_in input("1 7\n3 0\n");
  services.data_file = std::make_unique<string_source>("3 5 7 5\n");
  console streams(input, stdout_sink, stderr_sink);
  EXPECT_EQ(run_program({streams, services, "raw1.dat"}), exit_complete);
  EXPECT_EQ(input.prompts, std::vector<std::string>{prompt_text});
  EXPECT_EQ(stdout_sink.text(),
            success + listings_3575 + "\n" + exists + "\n" + prompt_text + pause_prompt);
}

// A warning (a malformed file, a typo) that standard error cannot take is
// lost, and the run goes on as it would have; a failure still ends it.
TEST_F(InProcessRun, AWarningThatCannotBeWrittenCostsTheRunNothing) {
  failing_sink failing_err(0, ENOSPC);
  string_source input("q\n-1 0\n");
  EXPECT_EQ(run(std::make_unique<string_source>("4 1 x 3 4"), 0, input, stdout_sink, failing_err),
            exit_complete);
  EXPECT_EQ(stdout_sink.text(),
            success + "0(0):1\n" + separator + "0(0):1\n" + prompt + prompt + pause_prompt);
  EXPECT_EQ(services.pauses, 1);

  string_sink out;
  failing_sink err(0, ENOSPC);
  failing_source failing_input("1 7\n", 4, EIO);
  EXPECT_EQ(run(std::make_unique<string_source>("3 5 7 5\n"), 0, failing_input, out, err),
            exit_failed);
}

}  // namespace
