// SPDX-License-Identifier: GPL-3.0-or-later
// DOS files through the platform: records, text lines and items, the safe write,
// directory searches.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "../pc_devices/file_size_limit.h"
#include "screen.h"

namespace fs = std::filesystem;

namespace {

// Each test runs on its own Screen with two fresh folders: dir is the current directory and data
// is the data folder. The tests act through p, while make, contents and entries go straight to the
// disk in dir, so they show what the platform really left there.
class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test processes running at the same time out of each
    // other's folders.
    root = fs::temp_directory_path() /
           ("platform-files-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so whatever an interrupted run left under this name goes
    // first.
    fs::remove_all(root);
    dir = root / "cwd";
    data = root / "data";
    fs::create_directories(dir);
    fs::create_directories(data);
    screen.machine.files.setCurrentDirectory(dir);
    screen.machine.files.setDataFolder(data);
  }
  void TearDown() override { fs::remove_all(root); }

  // Binary mode keeps \r\n and Ctrl+Z byte for byte. The unnamed stream closes at the end of the
  // statement, so the content is on disk before the platform opens the file.
  void make(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  // A file that is missing also reads as "", so a test expecting an empty file has to check
  // separately that it exists.
  std::string contents(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Sorted because directory_iterator gives no fixed order. Names starting with a dot are
  // included, so leftover temporaries show up.
  std::vector<std::string> entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root, dir, data;
  Screen screen;
  // Must stay below screen, since it refers to a member of it.
  vespra::Platform& p = screen.platform;
};

// ---------------------------------------------------------------- records

TEST_F(Files, RecordsByNumber) {
  // Three 4-byte records and a short fourth one of two bytes.
  make("vespra.db", std::string("AAAABBBBCCCCDD", 14));
  // The file on disk has a lower-case name, so this also needs a lookup that ignores case.
  ASSERT_TRUE(p.openRecords(10, "VESPRA.DB", 4));
  EXPECT_EQ(p.fileLength(10), 14);
  struct Case {
    int64_t record;
    bool ok;
    std::string bytes;
  };
  // Record n starts at byte (n - 1) * 4: record 4 at 12 still has two of the 14 bytes, record 5 at
  // 16 has none. Starting with 3 and going back to 1 shows that reads do not depend on the
  // previous position. INT64_MAX would overflow if it were multiplied by the record length.
  const Case cases[] = {
      {3, true, "CCCC"}, {1, true, "AAAA"}, {2, true, "BBBB"},
      {4, true, std::string("DD\0\0", 4)},   // the short last record, zeros after the end
      {5, false, ""},    {0, false, ""},    {-1, false, ""},
      {INT64_MAX, false, ""},
  };
  for (const Case& c : cases) {
    // Filled with x so that the zeros expected in record 4 have to come from the read itself.
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(p.readRecord(10, c.record, buf), c.ok) << "record " << c.record;
    if (c.ok) {
      EXPECT_EQ(std::string(buf, 4), c.bytes) << "record " << c.record;
    }
  }
  EXPECT_FALSE(p.openRecords(10, "VESPRA.DB", 4)) << "the number is in use";
  EXPECT_TRUE(p.close(10));
  EXPECT_EQ(p.fileLength(10), -1);
  // The number is closed, so the call has to fail without touching the null buffer.
  EXPECT_FALSE(p.readRecord(10, 1, nullptr));
  EXPECT_FALSE(p.openRecords(11, "MISSING.IDX", 2));
  EXPECT_FALSE(p.openRecords(11, "VESPRA.DB", 0));
}

TEST_F(Files, DataFolderShowsThroughForReading) {
  // Written to data only; the current directory stays empty, so the calls below succeed only by
  // looking in the data folder.
  std::ofstream(data / "NAMES.DB", std::ios::binary) << "12345678";
  EXPECT_TRUE(p.exists("NAMES.DB"));
  ASSERT_TRUE(p.openRecords(14, "names.db", 4));
  char buf[4];
  ASSERT_TRUE(p.readRecord(14, 2, buf));
  EXPECT_EQ(std::string(buf, 4), "5678");
  p.closeAll();
  EXPECT_FALSE(p.exists("NOTHERE.DB"));
}

// ---------------------------------------------------------------- text input

TEST_F(Files, TextLines) {
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},                   // a last line without its end counts
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"NEW YORK, NY   \r\n", {"NEW YORK, NY   "}},    // commas and trailing blanks kept
      {"text\r\n\x1A garbage\r\n", {"text"}},          // Ctrl+Z ends a DOS text file
  };
  for (const Case& c : cases) {
    make("in.txt", c.content);
    ASSERT_TRUE(p.openInput(16, "IN.TXT"));
    std::vector<std::string> got;
    std::string line;
    while (!p.atEnd(16)) {
      ASSERT_TRUE(p.readLine(16, line));
      got.push_back(line);
      // Stops the loop if the end is never reported.
      ASSERT_LT(got.size(), 10u);
    }
    EXPECT_FALSE(p.readLine(16, line));
    EXPECT_EQ(got, c.lines) << testing::PrintToString(c.content);
    // The next case opens 16 again, and a number still in use is refused.
    p.close(16);
  }
}

TEST_F(Files, ItemsAsInputReadsThem) {
  // A number item ends at a blank, a comma or the line end, so "7 8,9" gives three. Quotes protect
  // the comma in "a, b", and the blank and comma after the closing quote count as one separator.
  // The line holding only a comma gives one empty item, not two.
  make("items.txt",
       " 40.4521 \r\n-5 \r\n\"a, b\" , 3\r\n7 8,9\r\n,\r\n  last");
  ASSERT_TRUE(p.openInput(13, "ITEMS.TXT"));
  std::vector<std::string> got;
  std::string item;
  while (p.readItem(13, item)) got.push_back(item);
  EXPECT_EQ(got, (std::vector<std::string>{"40.4521", "-5", "a, b", "3", "7", "8", "9", "", "last"}));
  EXPECT_TRUE(p.atEnd(13));
  p.close(13);

  // Text items run to the comma or the line end, blanks and all.
  make("text.txt", "EST 5\r\nGMT,BST\r\n");
  ASSERT_TRUE(p.openInput(13, "TEXT.TXT"));
  std::vector<std::string> texts;
  while (p.readText(13, item)) texts.push_back(item);
  EXPECT_EQ(texts, (std::vector<std::string>{"EST 5", "GMT", "BST"}));
  p.close(13);
}

TEST_F(Files, ConfigurationRoundTrip) {
  // The settings file: a whole first line, then items.
  const std::vector<std::string> lines = {"NEW YORK, NY       ", " 40.4521 ", " 73.5841 ", "EST",
                                          "-5 ",               "-1 ",      " 0 ",       "-1 "};
  ASSERT_TRUE(p.openOutput(13, "VESPRA.CFG"));
  for (const auto& l : lines) ASSERT_TRUE(p.write(13, l + "\r\n"));
  // The close has to come before the reading: it puts the new file in place and frees number 13.
  ASSERT_TRUE(p.close(13));
  ASSERT_TRUE(p.openInput(13, "VESPRA.CFG"));
  std::string city, item;
  // Read as a line because the city has a comma and trailing blanks, which must come back
  // unchanged.
  ASSERT_TRUE(p.readLine(13, city));
  EXPECT_EQ(city, lines[0]);
  std::vector<std::string> items;
  for (int i = 1; i < 8; ++i) {
    // Index 3 is the EST line, read as text. The others are numbers, whose blanks readItem drops:
    // " 40.4521 " comes back as "40.4521".
    ASSERT_TRUE(i == 3 ? p.readText(13, item) : p.readItem(13, item));
    items.push_back(item);
  }
  EXPECT_EQ(items, (std::vector<std::string>{"40.4521", "73.5841", "EST", "-5", "-1", "0", "-1"}));
  EXPECT_TRUE(p.atEnd(13));
  p.close(13);
}

// ---------------------------------------------------------------- text output

TEST_F(Files, OutputReplacesTheOldFileOnClose) {
  make("VESPRA.CFG", "old settings\r\n");
  ASSERT_TRUE(p.openOutput(13, "vespra.cfg"));
  ASSERT_TRUE(p.write(13, "new "));
  ASSERT_TRUE(p.write(13, "settings\r\n"));
  EXPECT_EQ(contents("VESPRA.CFG"), "old settings\r\n") << "nothing changes before the close";
  // The two writes make 4 + 10 = 14 bytes.
  EXPECT_EQ(p.fileLength(13), 14);
  ASSERT_TRUE(p.close(13));
  EXPECT_EQ(contents("VESPRA.CFG"), "new settings\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"VESPRA.CFG"}) << "no temporary file is left";
}

TEST_F(Files, AFailedWriteKeepsTheOldFile) {
  const std::string old = std::string(300, 'o') + "\r\n";
  make("VESPRA.CFG", old);
  // A file-size limit makes the writes fail as a full disk would.
  bool opened = false, allWritten = true, closed = false;
  ASSERT_TRUE(pctest::withFileSizeLimit(100, [&] {
    opened = p.openOutput(13, "VESPRA.CFG");
    // 50 writes of 101 bytes come to 5050, far over the limit of 100. p.write stands to the left
    // of && so that it is still called after an earlier write has failed.
    for (int i = 0; i < 50 && opened; ++i) allWritten = p.write(13, std::string(99, 'n') + "\r\n") && allWritten;
    closed = opened && p.close(13);
  }));
  ASSERT_TRUE(opened);
  EXPECT_FALSE(allWritten && closed);
  // Whether or not a write already reported the failure, close must return false, so a caller that
  // checks only the close still learns that the save was lost.
  EXPECT_FALSE(closed);
  EXPECT_EQ(contents("VESPRA.CFG"), old);
  EXPECT_EQ(entries(), std::vector<std::string>{"VESPRA.CFG"});
}

TEST_F(Files, ASaveRemovesWhatAKilledSaveLeft) {
  make("VESPRA.CFG", "old settings\r\n");
  // A save killed before its rename leaves its temporary beside the file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child writes without closing and leaves through _exit, which runs no destructors and no
    // TearDown. The temporary therefore stays, and the folder shared with the parent is not
    // removed.
    p.openOutput(13, "VESPRA.CFG");
    p.write(13, "half of the new");
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::vector<std::string> left;
  for (const std::string& n : entries())
    if (n.starts_with(".VESPRA.CFG.")) left.push_back(n);
  ASSERT_EQ(left.size(), 1u);
  // Two minutes back makes the temporary old enough to count as abandoned.
  fs::last_write_time(dir / left[0], fs::file_time_type::clock::now() - std::chrono::minutes(2));
  // Names that are not such a temporary (the user's own, however much they look like one),
  // and one a live save may be writing just now.
  for (const char* other : {".VESPRA.CFG.bak", ".VESPRA.CFG.abc1234", ".VESPRA.CFG.Ab12Cd", ".CITIES.DB.stellaro-save-Ab12Cd",
                            "VESPRA.CFG.stellaro-save-Ab12Cd"}) {
    // These are made just as old, so only their names can save them: some lack the stellaro-save
    // part, one belongs to CITIES.DB and one has no leading dot.
    make(other, "keep");
    fs::last_write_time(dir / other, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  // The name has the full form of a temporary of this file, so only its fresh time keeps it from
  // being removed.
  make(".VESPRA.CFG.stellaro-save-Zz99Yy", "being written");
  ASSERT_TRUE(p.openOutput(13, "VESPRA.CFG"));
  ASSERT_TRUE(p.write(13, "new settings\r\n"));
  ASSERT_TRUE(p.close(13));
  EXPECT_EQ(contents("VESPRA.CFG"), "new settings\r\n");
  // Only the killed save's temporary has gone, and the new save has left none of its own.
  EXPECT_EQ(entries(), (std::vector<std::string>{".CITIES.DB.stellaro-save-Ab12Cd", ".VESPRA.CFG.Ab12Cd",
                                                 ".VESPRA.CFG.abc1234", ".VESPRA.CFG.bak",
                                                 ".VESPRA.CFG.stellaro-save-Zz99Yy", "VESPRA.CFG",
                                                 "VESPRA.CFG.stellaro-save-Ab12Cd"}));
}

TEST_F(Files, AnEmptyOutputDoesNotEmptyAnExistingFile) {
  // The disk prompt opens for writing, closes every file, then opens again.
  make("VESPRA.CFG", "kept\r\n");
  ASSERT_TRUE(p.openOutput(13, "VESPRA.CFG"));
  // Nothing was written to 13 before this, which is what separates this case from a real save.
  p.closeAll();
  EXPECT_EQ(contents("VESPRA.CFG"), "kept\r\n");
  // With no file there, the empty file is made.
  ASSERT_TRUE(p.openOutput(13, "NEW.CFG"));
  EXPECT_TRUE(p.close(13));
  // Checked first, since contents gives "" for a missing file too.
  EXPECT_TRUE(fs::exists(dir / "NEW.CFG"));
  EXPECT_EQ(contents("NEW.CFG"), "");
}

TEST_F(Files, OutputFailures) {
  EXPECT_FALSE(p.openOutput(13, "NOSUCHDIR\\VESPRA.CFG"));
  fs::create_directories(dir / "ADIR");
  EXPECT_FALSE(p.openOutput(13, "ADIR"));
  // The failed opens above must leave 13 closed, so there is nothing to write to.
  EXPECT_FALSE(p.write(13, "x"));
  EXPECT_TRUE(p.close(13)) << "closing a closed number is no error";
  ASSERT_TRUE(p.openOutput(13, "A.TXT"));
  // Number 13 now belongs to A.TXT, so a second open is refused for output and input alike.
  EXPECT_FALSE(p.openOutput(13, "B.TXT"));
  EXPECT_FALSE(p.openInput(13, "A.TXT"));
  p.closeAll();
}

// ---------------------------------------------------------------- directories

TEST_F(Files, WildcardSearch) {
  for (const char* n : {"saturn.gif", "JUPITER.GIF", "moon.txt", "m31.gif", "x"}) make(n, "data");
  // A folder whose name matches *.GIF, which the search must leave out.
  fs::create_directories(dir / "sub.gif");
  struct Case {
    std::string fileSpec;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"*.GIF", {"JUPITER.GIF", "M31.GIF", "SATURN.GIF"}},
      {"*.gif", {"JUPITER.GIF", "M31.GIF", "SATURN.GIF"}},
      {"M??.*", {"M31.GIF"}},
      {"MOON.TXT", {"MOON.TXT"}},
      {"~.~", {}},
      {"NOSUCH\\*.GIF", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got;
    for (std::string n = p.findFirst(c.fileSpec); !n.empty(); n = p.findNext()) {
      got.push_back(n);
      ASSERT_LT(got.size(), 10u);
    }
    EXPECT_EQ(got, c.names) << c.fileSpec;
    // A search that has ended stays ended when asked again.
    EXPECT_EQ(p.findNext(), "") << c.fileSpec;
  }
  p.findFirst("NOSUCH\\*.GIF");
  EXPECT_EQ(p.searchError(), pc::doserr::PathNotFound);
  p.findFirst("~.~");
  EXPECT_EQ(p.searchError(), pc::doserr::FileNotFound);
  // The outcome the program reads: a folder that is not there fails, no match is no match.
  using Result = vespra::Platform::SearchResult;
  p.findFirst("NOSUCH\\*.GIF");
  EXPECT_EQ(p.searchResult(), Result::Failed);
  p.findFirst("~.~");
  EXPECT_EQ(p.searchResult(), Result::NoMatch);
  p.findFirst("M??.*");
  EXPECT_EQ(p.searchResult(), Result::Found);
  // M31.GIF was the only match, so the next step turns Found into NoMatch.
  p.findNext();
  EXPECT_EQ(p.searchResult(), Result::NoMatch);
  EXPECT_EQ(p.currentDirectory(), screen.machine.files.currentDirectory());
  // The program sees a DOS path on drive C, not the host's temporary folder.
  EXPECT_EQ(p.currentDirectory().substr(0, 3), "C:\\");
}

}  // namespace
