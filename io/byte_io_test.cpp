#include "io/byte_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/io_doubles.h"

namespace {

TEST(ByteReader, GivesEveryByteWhateverPiecesTheSourceGives) {
  // The last byte, 0xff, must come out of peek() as 255; as a signed char it could be taken for
  // the -1 that marks the end.
  const std::string text = "3 5\n7 5\xff";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
    string_source source(text, piece);
    byte_reader in(source);
    EXPECT_EQ(read_rest(in), text) << "piece " << piece;
    EXPECT_EQ(in.error(), 0);
    EXPECT_EQ(in.peek(), -1);
    // The 8 bytes take 9 reads in pieces of 1, 5 in pieces of 2 and 2 in one piece of 1000; the
    // extra peek() above adds none.
    EXPECT_EQ(source.reads(), (text.size() + piece - 1) / piece + 1)
        << "one read a piece and one for the end, never one more";
  }
}

TEST(ByteReader, KeepsTheFirstErrorAndReadsNothingAfterIt) {
  failing_source source("1 7\n", 2, EIO, 1);
  byte_reader in(source);
  EXPECT_EQ(read_rest(in), "1 ");
  EXPECT_EQ(in.error(), EIO);
  EXPECT_EQ(in.peek(), -1);
  EXPECT_EQ(in.error(), EIO);
  EXPECT_EQ(source.reads_after_failure(), 0U);
}

TEST(ByteReader, FlushesTheTiedWriterBeforeEveryWaitAndOnlyThen) {
  string_sink sink;
  byte_writer out(sink);
  // Pieces of 2 make the first read give "1 ", so only the peek() at '7' has to refill, and with
  // it flush " answer".
  string_source source("1 7", 2);
  byte_reader in(source);
  in.tie(&out);
  out.write("prompt");
  EXPECT_EQ(in.peek(), '1');
  EXPECT_EQ(sink.text(), "prompt");
  out.write(" answer");
  in.advance();
  EXPECT_EQ(in.peek(), ' ') << "a held byte needs no wait";
  EXPECT_EQ(sink.text(), "prompt");
  in.advance();
  EXPECT_EQ(in.peek(), '7');
  EXPECT_EQ(sink.text(), "prompt answer");
}

TEST(ByteWriter, HoldsBytesUntilAFlushAndWritesThemAtOnce) {
  string_sink sink;
  byte_writer out(sink);
  out.write("0(0):5\n");
  out.write("1(1):7\n");
  EXPECT_EQ(sink.writes(), 0U);
  EXPECT_EQ(out.flush(), 0);
  EXPECT_EQ(sink.text(), "0(0):5\n1(1):7\n");
  EXPECT_EQ(sink.writes(), 1U);
  EXPECT_EQ(out.flush(), 0);
  EXPECT_EQ(sink.writes(), 1U) << "nothing held, nothing written";
}

TEST(ByteWriter, KeepsTheOrderOfPiecesLargerThanItHolds) {
  string_sink sink;
  byte_writer out(sink);
  const std::string large(10000, 'x');
  out.write("a");
  out.write(large);
  out.write("b");
  // With the "b" already held, 4095 more bytes fill the default 4096 exactly, the largest piece
  // that is still held without a send.
  out.write(std::string(4095, 'y'));
  EXPECT_EQ(out.flush(), 0);
  EXPECT_EQ(sink.text(), "a" + large + "b" + std::string(4095, 'y'));
}

// After 5 bytes held in a buffer of 8: a piece that fills what is left is
// held with them; one too long for what is left, but not for the buffer, goes
// after what was held, and is held itself; one as long as the buffer goes
// straight after what was held.
TEST(ByteWriter, HoldsWhatFitsAndSendsAPieceAsLongAsItsBuffer) {
  using pieces = std::vector<std::string>;
  struct piece_case {
    std::string piece;
    pieces before_flush;
    pieces after_flush;
  };
  const piece_case cases[] = {
      {"abc", {}, {"12345abc"}},
      {"abcdef", {"12345"}, {"12345", "abcdef"}},
      {"abcdefgh", {"12345", "abcdefgh"}, {"12345", "abcdefgh"}},
  };
  for (const piece_case& c : cases) {
    SCOPED_TRACE(c.piece);
    string_sink sink;
    byte_writer out(sink, 8);
    out.write("12345");
    out.write(c.piece);
    EXPECT_EQ(sink.pieces(), c.before_flush);
    EXPECT_EQ(out.flush(), 0);
    EXPECT_EQ(sink.pieces(), c.after_flush);
  }
}

// Whether the failure comes at a flush or as the bytes held make way for a
// piece too large to hold.
TEST(ByteWriter, AfterTheFirstFailureNothingMoreReachesTheSink) {
  for (const bool flushed : {true, false}) {
    SCOPED_TRACE(flushed ? "at a flush" : "before a large piece");
    failing_sink sink(3, ENOSPC);
    byte_writer out(sink);
    out.write("12345");
    if (flushed) {
      EXPECT_EQ(out.flush(), ENOSPC);
    }
    out.write(std::string(10000, 'x'));
    EXPECT_EQ(out.error(), ENOSPC);
    out.write("6");
    EXPECT_EQ(out.flush(), ENOSPC);
    EXPECT_EQ(sink.text(), "123");
    EXPECT_EQ(sink.writes(), 1U);
  }
}

}  // namespace
