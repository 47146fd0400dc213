// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <optional>
#include <sstream>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/png.h"
#include "pc/printer.h"
#include "pc/printer_page.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using pctest::readFile;
using pctest::ScopedVariable;
using pctest::TempFolder;

// Drives pc::Printer through open, write and close against the destinations a setting can name: a
// file or device, a command, the built-in printer and CUPS. The program in kReader plays the print
// command and, linked under the name lp, CUPS as well; PRINT_READER_ variables tell it where to
// store what it got and how to misbehave. Child processes inherit these variables, so they are set
// before the port is opened. ScopedVariable and InFolder put the environment and the working
// folder back when a test ends.
const std::string kReader = PRINT_READER;

// Two print jobs, the way the map printer sends them: open, bytes, close.
void printTwice(pc::Printer& p) {
  ASSERT_TRUE(p.open());
  // The literal is split because "\x1b3" would be read as one longer hex escape.
  ASSERT_TRUE(p.write(std::string("\x1b" "3\x18", 3)));
  // The length is given so that the zero byte and what follows it are sent: 7 bytes, not the 3
  // before the zero.
  ASSERT_TRUE(p.write(std::string("map\0\xff\r\n", 7)));
  ASSERT_TRUE(p.close());
  EXPECT_FALSE(p.isOpen());
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write("\f"));
  ASSERT_TRUE(p.close());
}

const std::string kTwoJobs = std::string("\x1b" "3\x18", 3) + std::string("map\0\xff\r\n", 7) + "\f";

// Sends a megabyte, which no pipe holds: true only if every byte went.
bool sendMegabyte(pc::Printer& p) {
  const std::string block(4096, 'x');
  for (int i = 0; i < 256; ++i)
    if (!p.write(block)) return false;
  // A destination can take every byte and still fail at the end, so the result of close() counts
  // too.
  return p.close();
}

// Runs a test inside a folder, and goes back.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  // In the tests an InFolder is declared after its TempFolder and so destroyed first: the working
  // folder is left before it is removed.
  ~InFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

// A small Epson job: a heading line and one bit-image column.
const std::string kSmallJob = std::string("SKY\r\n\x1bK\x01\x00\xff\r\n\f", 13);

TEST(PrinterTarget, SettingsNameTheDestination) {
  using Kind = pc::PrinterTarget::Kind;
  struct Case {
    std::string setting;
    Kind kind;
    std::string path, queue;
    std::vector<std::string> words;
  } cases[] = {
      {"", Kind::BuiltIn, "", "", {}},
      {"cups", Kind::Cups, "", "", {}},
      {"cups:", Kind::Cups, "", "", {}},
      {"cups:Office Laser", Kind::Cups, "", "Office Laser", {}},
      {"/dev/usb/lp0", Kind::Path, "/dev/usb/lp0", "", {}},
      {"./cups", Kind::Path, "./cups", "", {}},
      {"|lp -o raw", Kind::Command, "", "", {"lp", "-o", "raw"}},
      {"|", Kind::Command, "", "", {}},
  };
  for (const Case& c : cases) {
    // A leading bar makes a command, and "cups" or "cups:" makes CUPS, with the text after the
    // colon kept whole as the queue. A file named cups therefore has to be given as ./cups. Fields
    // that don't belong to the kind stay empty.
    const pc::PrinterTarget t = pc::PrinterTarget::parse(c.setting);
    EXPECT_EQ(t.kind, c.kind) << c.setting;
    EXPECT_EQ(t.path, c.path) << c.setting;
    EXPECT_EQ(t.queue, c.queue) << c.setting;
    EXPECT_EQ(t.words, c.words) << c.setting;
  }
}

TEST(PrinterTarget, CommandWordsAreSplitOnBlanksOnly) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"  lp\t-o  raw ", {"lp", "-o", "raw"}},
      {"lp -t \"star map\" -d 'my q'", {"lp", "-t", "star map", "-d", "my q"}},
      {"a;b $HOME `x` >out | c", {"a;b", "$HOME", "`x`", ">out", "|", "c"}},
      {"say \"it's\" ''", {"say", "it's", ""}},
      {"   ", {}},
  };
  // Quotes group blanks into a word and are dropped; an apostrophe inside double quotes is plain
  // text, and '' gives an empty word. Shell characters get no meaning, so ">out" is an ordinary
  // argument.
  for (const auto& [line, words] : cases) EXPECT_EQ(pc::commandWords(line), words) << line;
}

TEST(Printer, AFileCollectsEveryJobUnchanged) {
  TempFolder tmp;
  const auto out = tmp.file("lpt1.prn", "earlier:");
  pc::Printer p(out.string());
  printTwice(p);
  EXPECT_EQ(readFile(out), "earlier:" + kTwoJobs);
}

TEST(Printer, ACommandGetsTheBytesOnItsInputAndItsWordsAsArguments) {
  TempFolder tmp;
  const auto out = tmp / "piped.prn", args = tmp / "args";
  ScopedVariable o("PRINT_READER_OUT", out.c_str()), a("PRINT_READER_ARGS", args.c_str());
  // Nothing in the command line is a shell's: no redirection, no variables, no second command.
  InFolder here(tmp.path());
  pc::Printer p("|" + kReader + " -o raw 'two words' a;b $HOME >redirected");
  printTwice(p);
  EXPECT_EQ(readFile(out), kTwoJobs);
  EXPECT_EQ(readFile(args), "-o\nraw\ntwo words\na;b\n$HOME\n>redirected\n");
  // A shell would have created this file in the working folder, which is why the test runs inside
  // tmp.
  EXPECT_FALSE(fs::exists(tmp / "redirected"));
}

// What the print command writes on its standard output ("request id is ...") is not the
// program's to show: it does not reach the terminal.
TEST(Printer, TheCommandsOutputIsNotShown) {
  TempFolder tmp;
  const auto terminal = tmp / "terminal";
  ScopedVariable say("PRINT_READER_SAY", "request id is Office-17 (1 file(s))");
  fs::create_symlink(kReader, tmp.folder("bin") / "lp");
  ScopedVariable path("PATH", ((tmp / "bin").string() + ":" + std::getenv("PATH")).c_str());
  ScopedVariable spool("TMPDIR", tmp.folder("spool").c_str());
  for (const std::string& setting : {"|" + kReader + " -o raw", std::string("cups")}) {
    SCOPED_TRACE(setting);
    // The command reads the job; lp is given the sheets as files.
    ScopedVariable o("PRINT_READER_OUT", setting == "cups" ? nullptr : (tmp / "piped.prn").c_str());
    // Text already buffered must reach the real output before descriptor 1 is switched. The switch
    // is made on the descriptor because that is what a child process inherits.
    std::fflush(stdout);
    const int saved = ::dup(1), file = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    ::dup2(file, 1);
    ::close(file);
    pc::Printer p(setting);
    // The outcome is kept and checked after descriptor 1 is restored; a failed ASSERT here would
    // return with the output still going to the file.
    const bool printed = p.open() && p.write(kSmallJob) && p.close();
    std::fflush(stdout);
    ::dup2(saved, 1);
    ::close(saved);
    EXPECT_TRUE(printed);
    EXPECT_EQ(readFile(terminal), "");
  }
  EXPECT_EQ(readFile(tmp / "piped.prn"), kSmallJob);
}

TEST(Printer, IsNotReadyWithoutAUsableTarget) {
  TempFolder tmp;
  const auto fifo = tmp / "nobody-reads";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A blocking open of a FIFO for writing waits until a reader comes, so open() has to use a
  // non-blocking one, which fails at once, or the test would hang. A program that does not exist
  // must also be noticed in open(), not at the first write.
  for (const std::string& target : {(tmp / "no/such/folder/lpt1").string(), std::string("|  "),
                                    std::string("|/no/such/print-program"), fifo.string()}) {
    pc::Printer p(target);
    EXPECT_FALSE(p.open()) << target;
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(p.write("x")) << "writing to a closed port fails";
  }
}

TEST(Printer, AFailingCommandOrDeviceIsReported) {
  TempFolder tmp;
  const auto out = tmp / "in";
  struct Case {
    const char* what;
    std::string target;
    const char* take;
    const char* exit;
  } cases[] = {
      {"a command that ends at once", "|" + kReader, "0", nullptr},
      {"a reader that leaves early", "|" + kReader, "10", nullptr},
      {"a command that reads all and fails", "|" + kReader, nullptr, "3"},
      {"a device that takes nothing", "/dev/full", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    ScopedVariable o("PRINT_READER_OUT", out.c_str()), t("PRINT_READER_TAKE", c.take),
        e("PRINT_READER_EXIT", c.exit);
    pc::Printer p(c.target);
    ASSERT_TRUE(p.open()) << c.what;
    // With a small job, a reader that leaves after 10 bytes could go unnoticed, as the rest fits
    // in the pipe. /dev/full opens normally and refuses the data. The command that exits with 3
    // takes all of it, so only close() can report that one.
    EXPECT_FALSE(sendMegabyte(p)) << c.what;
    EXPECT_FALSE(p.isOpen()) << c.what;
  }
  // Still here: a reader that went away is a failed write, and the program keeps the
  // default SIGPIPE for the commands it starts later.
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE held back during a failed write must not stay pending, or it would be delivered as
  // soon as it is unblocked.
  EXPECT_FALSE(sigismember(&pending, SIGPIPE));
}

TEST(Printer, ADestinationThatTakesNothingIsNotReadyAfterItsPatience) {
  TempFolder tmp;
  const auto fifo = tmp / "stuck";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A reader that is there but never reads: the pipe fills and stays full.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pc::Printer p(fifo.string());
  p.setPatience(0.2);
  ASSERT_TRUE(p.open());
  // A pipe holds 65,536 bytes by default on Linux, so about 16 of the 256 blocks go in before the
  // wait of 0.2 seconds begins.
  EXPECT_FALSE(sendMegabyte(p));
  EXPECT_FALSE(p.isOpen());
  ::close(reader);
}

TEST(Printer, ACommandStillAtWorkWhenTheJobEndsIsNotWaitedFor) {
  TempFolder tmp;
  const auto out = tmp / "in", args = tmp / "args";
  ScopedVariable o("PRINT_READER_OUT", out.c_str()), s("PRINT_READER_SLEEP", "3");
  pc::Printer p("|" + kReader);
  // The command sleeps for 3 seconds, so close() runs out of patience first. That fails a job
  // whose bytes are stuck, but not one that was taken in full.
  p.setPatience(0.2);
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write(kSmallJob));
  EXPECT_TRUE(p.close()) << "it has every byte: the print counts as sent";
  EXPECT_EQ(readFile(out), kSmallJob);
}

// A wait for a slow destination keeps the presenter alive, so the program can end
// meanwhile (the presenter throws, as for a closed window); the port that is left open is
// then let go without waiting.
TEST(Printer, TheProgramCanEndWhileASlowDestinationIsWaitedFor) {
  struct Closed {};
  const struct {
    const char* what;
    const char* variable;
    const char* value;
    bool whileWriting;
  } cases[] = {
      {"a command that takes 512 bytes a second", "PRINT_READER_SLOW", "1000", true},
      {"a command still at work after the last byte", "PRINT_READER_SLEEP", "5", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder tmp;
    ScopedVariable o("PRINT_READER_OUT", (tmp / "in").c_str()), v(c.variable, c.value);
    int looks = 0;
    {
      pc::Printer p("|" + kReader);
      p.setPatience(1000);   // a wait to the end of it would never end the test
      p.setWhileWaiting([&] {
        // The comparison is for equality, so a call after the 20th would be counted without
        // throwing. The check of looks below then shows whether the destructor of p waited.
        if (++looks == 20) throw Closed{};
      });
      ASSERT_TRUE(p.open());
      if (c.whileWriting) {
        // At 512 bytes a second the megabyte would take 2048 seconds, so the wait falls in
        // write().
        EXPECT_THROW(sendMegabyte(p), Closed);
      } else {
        ASSERT_TRUE(p.write(kSmallJob));
        // The small job fits in the pipe, so write() returns and the wait falls in close().
        EXPECT_THROW(p.close(), Closed);
      }
    }
    EXPECT_EQ(looks, 20);
  }
}

// ---- the built-in printer

TEST(Printer, TheBuiltInPrinterWritesEachSheetAsANewPng) {
  TempFolder tmp;
  InFolder here(tmp.path());
  tmp.file("sky-001.png", "someone else's");
  pc::Printer p;
  p.setPageStem("sky");
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write(kSmallJob + kSmallJob));   // two sheets
  ASSERT_TRUE(p.close());
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write(kSmallJob));
  ASSERT_TRUE(p.close());
  const std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(readFile(tmp / "sky-001.png"), "someone else's");
  // All three sheets are compared with the same bytes, so the PNG must not depend on the file's
  // name or the time.
  const std::vector<unsigned char> want = pc::pagePng(pc::printJob(kSmallJob).at(0));
  for (const char* name : {"sky-002.png", "sky-003.png", "sky-004.png"}) {
    const std::string file = readFile(tmp / name);
    EXPECT_EQ(std::vector<unsigned char>(file.begin(), file.end()), want) << name;
    EXPECT_NE(said.find((fs::canonical(tmp.path()) / name).string() + "\n"), std::string::npos) << said;
  }
  EXPECT_FALSE(fs::exists(tmp / "sky-005.png"));
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 3) << said;
}

TEST(Printer, TheBuiltInPrinterIsNotReadyWhereNoFileCanBeWritten) {
  TempFolder tmp;
  const fs::path gone = tmp.folder("gone");
  InFolder here(gone);
  // Creating a file in a removed working folder fails for any user, while a read-only folder would
  // not stop root. open() still succeeds below; the failure shows when close() writes the sheet.
  fs::remove(gone);
  pc::Printer p;
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write(kSmallJob));
  EXPECT_FALSE(p.close());
}

// ---- through CUPS

class CupsPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A stand-in lp, first on the PATH.
    fs::create_symlink(kReader, bin / "lp");
    path.emplace("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str());
    argsVar.emplace("PRINT_READER_ARGS", args.c_str());
    copyVar.emplace("PRINT_READER_COPY", copies.c_str());
    tmpVar.emplace("TMPDIR", spool.c_str());
  }
  std::vector<std::string> lines(const fs::path& p) {
    std::vector<std::string> out;
    std::istringstream in(readFile(p));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }

  // Declared first because the folders below are made in it. Members are destroyed in reverse
  // order, so the variables are restored before the folders go.
  TempFolder tmp;
  fs::path bin = tmp.folder("bin"), copies = tmp.folder("copies"), spool = tmp.folder("spool"),
           args = tmp / "args";
  std::optional<ScopedVariable> path, argsVar, copyVar, tmpVar;
};

TEST_F(CupsPrinter, SheetsGoToLpAsPngFiles) {
  for (const auto& [setting, queue] : {std::pair<std::string, std::vector<std::string>>{"cups", {}},
                                       {"cups:Office Laser", {"-d", "Office Laser"}}}) {
    fs::remove_all(copies);
    fs::create_directories(copies);
    pc::Printer p(setting);
    p.setPageStem("vespra-print");
    ASSERT_TRUE(p.open());
    ASSERT_TRUE(p.write(kSmallJob + kSmallJob));
    ASSERT_TRUE(p.close()) << setting;

    std::vector<std::string> got = lines(args), want = queue;
    for (const char* w : {"-o", "fit-to-page"}) want.push_back(w);
    // The two extra arguments are the files of the two sheets, which come last: 2 + 2 for "cups",
    // 4 + 2 with a queue. "Office Laser" has to stay one argument.
    ASSERT_EQ(got.size(), want.size() + 2) << setting;
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + long(want.size())), want);
    const std::string page = readFile(copies / "vespra-print-001.png");
    pc::PngImage image;
    ASSERT_TRUE(pc::decodePng(std::vector<unsigned char>(page.begin(), page.end()), image));
    EXPECT_EQ(image.dotsPerInch, pc::escp::kDotsPerInch);
    EXPECT_EQ(image.width, pc::escp::kSheetWidth);
    EXPECT_TRUE(fs::exists(copies / "vespra-print-002.png"));
    EXPECT_TRUE(fs::is_empty(spool)) << "the sheets handed to lp are cleared away";
  }
}

TEST_F(CupsPrinter, AFailingOrMissingLpIsNotReady) {
  {
    ScopedVariable fail("PRINT_READER_EXIT", "1");
    pc::Printer p("cups");
    ASSERT_TRUE(p.open());
    ASSERT_TRUE(p.write(kSmallJob));
    EXPECT_FALSE(p.close());
  }
  ScopedVariable noLp("PATH", tmp.folder("empty").c_str());
  pc::Printer p("cups:any");
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write(kSmallJob));
  EXPECT_FALSE(p.close());
  EXPECT_TRUE(fs::is_empty(spool));
}

}  // namespace
