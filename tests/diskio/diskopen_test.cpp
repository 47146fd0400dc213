// SPDX-License-Identifier: GPL-3.0-or-later
#include "vespra/diskio/diskopen.h"

#include <fstream>
#include <sstream>

#include "tests/console/console_fixture.h"

namespace vespra::testing {
namespace {

namespace fs = std::filesystem;

// Two floppy drives mapped to folders; taking a folder away is taking the disk out.
class DiskOpenTest : public ConsoleTest {
 protected:
  // The folders are made before their paths are handed over as drives, so both disks are in when a
  // test begins. A test takes one out by removing its folder or the file on it.
  void configureEnvironment(pc::Environment& e) override {
    fs::create_directories(root / "floppyA");
    fs::create_directories(root / "floppyB");
    fs::create_directories(root / "pictures");
    e.driveA = (root / "floppyA").string();
    e.driveB = (root / "floppyB").string();
  }
  void SetUp() override {
    ConsoleTest::SetUp();
    // Records what the user would see each time the program waits for a key. In text mode that is
    // row 25 without its trailing blanks; in a graphics mode it is the whole visible text. A
    // repeat of the last record is dropped, because one prompt may wait more than once. Two
    // alternating prompts are still recorded every time.
    host.onIdle = [this](pc::Machine& m) {
      if (plat->activeMode() == 0) {
        std::string r = rowText(25);
        size_t end = r.find_last_not_of(' ');
        r = end == std::string::npos ? "" : r.substr(0, end + 1);
        if (!r.empty() && (shown.empty() || shown.back() != r)) shown.push_back(r);
      } else if (boxes.empty() || boxes.back() != m.display.visibleText()) {
        boxes.push_back(m.display.visibleText());
      }
    };
  }
  static void writeFile(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // A step that puts a disk in (creates the drive's folder, with a file) and presses a key.
  Step insertDisk(const fs::path& folder, const std::string& file, Step key) {
    // Captures by value, because the step runs later, when the arguments of insertDisk are gone.
    // The disk goes in before the key is pressed, since that key starts the next try.
    return [=](pc::Machine& m) {
      fs::create_directories(folder);
      if (!file.empty()) writeFile(folder / file, "inserted\n");
      key(m);
    };
  }
  // One beep is counted as two tones.
  size_t beeps() const { return host.tones.size() / 2; }
  // The box counts from 0 but the row from 1, as on the screen. at() throws for a box that was
  // never shown, which fails the test instead of reading past the end. A blank row gives an empty
  // string.
  std::string boxRow(size_t box, int row) const {
    const auto& t = boxes.at(box).at(row - 1);
    std::string s(t.begin(), t.end());
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
  }

  std::vector<std::string> shown;                          // row 25 at each wait
  std::vector<std::vector<std::vector<uint8_t>>> boxes;    // the graphics text at each wait
};

const std::string kReadRetry = "Insert Program Disk 2.  Enter-try again, Esc-stop trying:";

TEST_F(DiskOpenTest, HardDiskGivesUpAfterOneMessage) {
  // Whatever key closes the message, the result must be the same: 0 for failure, with no second
  // prompt.
  for (Step key : {typed('x'), enter(), escape()}) {
    shown.clear();
    host.tones.clear();
    // The two spare Enter keys would be used up by a retry prompt, so counting the steps left over
    // reveals one.
    script({key, enter(), enter()});
    EXPECT_EQ(diskOpen(kProgramDisk2, "CITIES.DB", 12, kOpenRead), 0);
    EXPECT_EQ(host.steps.size(), 2u);   // one key closed it, no retry offered
    host.steps.clear();
    EXPECT_EQ(beeps(), 1u);
    EXPECT_EQ(shown, (std::vector<std::string>{"Error reading file CITIES.DB - press Enter:"}));
    // A length of -1 means that no file is open under the number.
    EXPECT_EQ(plat->fileLength(12), -1);
  }
}

// Success is -1, and what happens to the file then depends on the mode: kOpenRead leaves it open
// for the caller, while kCheckRead only proves that it can be read.
TEST_F(DiskOpenTest, ExistingFilesOpen) {
  writeFile(root / "cwd" / "VESPRA.CFG", "first line\n");
  writeFile(root / "data" / "NAMES.DB", "names");
  // Read: the file stays open under its number.
  EXPECT_EQ(diskOpen(kProgramDisk1, "VESPRA.CFG", 13, kOpenRead), -1);
  std::string line;
  ASSERT_TRUE(plat->readLine(13, line));
  EXPECT_EQ(line, "first line");
  EXPECT_TRUE(plat->close(13));
  // Check: proved and closed again; the data folder shows through.
  EXPECT_EQ(diskOpen(kProgramDisk2, "NAMES.DB", 14, kCheckRead), -1);
  EXPECT_EQ(plat->fileLength(14), -1);
  EXPECT_TRUE(plat->openInput(14, "NAMES.DB"));   // the number is free again
  plat->close(14);
  EXPECT_EQ(beeps(), 0u);
  EXPECT_TRUE(shown.empty());
}

TEST_F(DiskOpenTest, WriteStartsEmptyAndClosesEverythingElse) {
  writeFile(root / "cwd" / "VESPRA.CFG", "old settings, a long line of them\n");
  writeFile(root / "cwd" / "OTHER.TXT", "x\n");
  // An unrelated file is held open under number 5 to show that opening for writing closes it.
  ASSERT_TRUE(plat->openInput(5, "OTHER.TXT"));
  EXPECT_EQ(diskOpen(kProgramDisk1, "VESPRA.CFG", 13, kOpenWrite), -1);
  EXPECT_EQ(plat->fileLength(5), -1);
  ASSERT_TRUE(plat->write(13, "new\r\n"));
  ASSERT_TRUE(plat->close(13));
  std::string now = readFile(root / "cwd" / "VESPRA.CFG");
  EXPECT_EQ(now.substr(0, 3), "new");
  // The new text is shorter than the old, so a file merely overwritten from its start would still
  // show some of the old line.
  EXPECT_EQ(now.find("old"), std::string::npos);
  EXPECT_EQ(beeps(), 0u);
}

TEST_F(DiskOpenTest, WriteOpenKeepsTheOldFileUntilTheWriteIsDone) {
  writeFile(root / "cwd" / "VESPRA.CFG", "old settings\n");
  EXPECT_EQ(diskOpen(kProgramDisk1, "VESPRA.CFG", 13, kOpenWrite), -1);
  // While the new settings are being written the old ones are still whole.
  EXPECT_EQ(readFile(root / "cwd" / "VESPRA.CFG"), "old settings\n");
  plat->closeAll();
}

// In text mode each failure takes two keys: the first closes the error line whatever it is, the
// second answers the retry prompt, where only Esc stops. The case with six keys therefore makes
// three failures and ends with 0.
TEST_F(DiskOpenTest, FloppyRetriesUntilTheDiskIsIn) {
  struct Case {
    const char* name;
    const char* programPath;
    std::vector<Step> keys;   // the last one inserts the disk, unless the user stops
    bool inserted;
    int16_t result;
    size_t failures;
  };
  fs::path b = root / "floppyB";
  const Case cases[] = {
      {"any key, then Enter after inserting", "B:\\",
       {typed('z'), insertDisk(b, "CITIES.DB", enter())}, true, -1, 1},
      {"Esc on the first line only closes it", "B:\\",
       {escape(), insertDisk(b, "CITIES.DB", typed('r'))}, true, -1, 1},
      {"Esc on the retry prompt stops", "B:\\", {enter(), escape()}, false, 0, 1},
      {"several tries", "A:\\", {enter(), enter(), enter(), typed(' '), enter(), escape()}, false,
       0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have left its file on the disk, and then the first try would succeed.
    fs::remove(b / "CITIES.DB");
    shown.clear();
    host.tones.clear();
    // The program path is on a floppy in every case, which is what brings up the retry prompt. In
    // the last case it is not even the drive of the file.
    programPaths.programPath = c.programPath;
    script(c.keys);
    EXPECT_EQ(diskOpen(kProgramDisk2, "B:\\CITIES.DB", 12, kOpenRead), c.result);
    // No key may be left over, so the number of prompts matched the script exactly.
    EXPECT_TRUE(host.steps.empty());
    EXPECT_EQ(beeps(), c.failures);
    std::vector<std::string> expected;
    for (size_t i = 0; i < c.failures; ++i) {
      expected.push_back("Error reading file B:\\CITIES.DB - press Enter:");
      expected.push_back(kReadRetry);
    }
    EXPECT_EQ(shown, expected);
    // Reading the line back shows that the retry left the file open under the number asked for.
    if (c.result) {
      std::string line;
      ASSERT_TRUE(plat->readLine(12, line));
      EXPECT_EQ(line, "inserted");
      plat->close(12);
    } else {
      EXPECT_EQ(plat->fileLength(12), -1);
    }
  }
}

TEST_F(DiskOpenTest, FloppyOutOfTheDriveWhenWriting) {
  programPaths.programPath = "A:\\";
  fs::path a = root / "floppyA";
  // Without its folder the drive has no disk, so even creating a new file fails.
  fs::remove_all(a);
  // The empty name puts in a disk without a file, which is enough here because writing creates it.
  script({enter(), insertDisk(a, "", enter())});
  EXPECT_EQ(diskOpen(kProgramDisk1, "A:\\VESPRA.CFG", 13, kOpenWrite), -1);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Error writing file A:\\VESPRA.CFG - press Enter:",
                       "Insert non-write-protected Program Disk 1.  Enter-try again, Esc-stop trying:"}));
  EXPECT_EQ(beeps(), 1u);
  ASSERT_TRUE(plat->write(13, "saved\r\n"));
  ASSERT_TRUE(plat->close(13));
  EXPECT_EQ(readFile(a / "VESPRA.CFG"), "saved\r\n");
}

TEST_F(DiskOpenTest, RetryDependsOnlyOnTheProgramPath) {
  // A picture on the hard disk (the current directory is on C:) while the program runs
  // from a floppy still offers a retry.
  programPaths.programPath = "A:\\";
  ASSERT_EQ(plat->currentDirectory().substr(0, 3), "C:\\");
  // PICS is made in the current directory by this step, so the first try finds nothing and the
  // second succeeds.
  script({enter(), insertDisk(root / "cwd" / "PICS", "M31.GIF", enter())});
  EXPECT_EQ(diskOpen(kPictureDisk, "PICS\\M31.GIF", 16, kCheckRead), -1);
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "Error reading file PICS\\M31.GIF - press Enter:",
                       "Insert Picture Disk.  Enter-try again, Esc-stop trying:"}));
  EXPECT_EQ(plat->fileLength(16), -1);
}

// Over a plot the error and the retry question share one box, so each failure takes one key
// instead of two, and Esc stops at once.
TEST_F(DiskOpenTest, OverThePlotOneBoxDecides) {
  graphics(12);
  // The pattern makes damage visible: on a blank plot, a box that failed to restore the pixels
  // under it could go unnoticed.
  fillPattern();
  std::vector<int> before = pixels();
  programPaths.programPath = "A:\\";
  script({escape()});
  EXPECT_EQ(diskOpen(kProgramDisk2, "A:\\VESPRA.HLP", 17, kCheckRead), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxRow(0, 13), "Error reading file A:\\VESPRA.HLP");
  EXPECT_EQ(boxRow(0, 14), "Insert Program Disk 2.");
  EXPECT_EQ(boxRow(0, 15), "Enter-try again, Esc-stop trying:");
  EXPECT_EQ(pixels(), before);

  // Any other key tries again at once: a second failure, then the disk goes in.
  boxes.clear();
  script({typed('t'), insertDisk(root / "floppyA", "VESPRA.HLP", enter())});
  EXPECT_EQ(diskOpen(kProgramDisk2, "A:\\VESPRA.HLP", 17, kCheckRead), -1);
  EXPECT_TRUE(host.steps.empty());
  // The tones are not cleared between the two parts: one beep from the Esc above and two from the
  // failures here.
  EXPECT_EQ(beeps(), 3u);
  EXPECT_EQ(pixels(), before);
}

// With the program on the hard disk the box appears without the line asking for a disk, and Enter
// ends the attempt with 0 instead of trying again.
TEST_F(DiskOpenTest, OverThePlotFromTheHardDisk) {
  graphics(12);
  script({enter()});
  EXPECT_EQ(diskOpen(kProgramDisk2, "VESPRA.HLP", 17, kCheckRead), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxRow(0, 13), "Error reading file VESPRA.HLP");
  EXPECT_EQ(boxRow(0, 14), "");
}

}  // namespace
}  // namespace vespra::testing
