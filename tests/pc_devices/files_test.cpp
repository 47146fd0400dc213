// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pc/environment.h"
#include "pc/files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;
using pctest::TempFolder;

std::string dosOf(const fs::path& p) {
  std::string s = "C:" + p.string();
  for (char& c : s)
    if (c == '/') c = '\\';
  return s;
}

// A user's folder "sky" as the current directory, a data folder and a floppy.
class FilesTest : public ::testing::Test {
 protected:
  FilesTest() {
    tmp.file("sky/pics/jupiter.gif", "GIF87a-jupiter");
    tmp.file("sky/pics/Saturn.GIF", "GIF87a");
    tmp.file("sky/pics/moon.txt");
    tmp.file("sky/pics/README");
    tmp.file("sky/pics/.hidden.gif");
    tmp.folder("sky/pics/odd.gif");   // a directory that looks like a picture
    tmp.file("sky/Vespra.cfg");
    tmp.file("sky/NAMES.DB", "mine");
    tmp.file("data/VESPRA.DB");
    tmp.file("data/NAMES.DB", "catalog");
    tmp.file("data/help/VESPRA.HLP");
    tmp.file("data/Orion.gif");
    tmp.file("floppy/DISK1.TXT");
    tmp.folder("floppy/Sub");
    env.driveA = (tmp / "floppy").string();
    files = std::make_unique<pc::Files>(env);
    files->setCurrentDirectory(tmp / "sky");
    files->setDataFolder(tmp / "data");
  }

  // The host path relative to the fixture, or "error N".
  std::string lookup(const std::string& name, bool writing = false) {
    int err = -1;
    const auto p = files->hostPath(name, writing, &err);
    if (!p) return "error " + std::to_string(err);
    EXPECT_EQ(err, 0);
    return p->lexically_relative(tmp.path()).string();
  }

  std::vector<std::string> search(const std::string& fileSpec, uint8_t attributes = 1, int* status = nullptr) {
    pc::FileSearch s;
    pc::FoundFile f;
    std::vector<std::string> names;
    int e = files->findFirst(fileSpec, attributes, s, f);
    if (status) *status = e;
    while (e == 0) {
      names.push_back(f.name);
      e = files->findNext(s, f);
    }
    if (!names.empty()) {
      EXPECT_EQ(e, pc::doserr::NoMoreFiles);
    }
    return names;
  }

  TempFolder tmp;
  pc::Environment env;
  std::unique_ptr<pc::Files> files;
};

TEST_F(FilesTest, CurrentDirectoryReadsAsDosText) {
  EXPECT_EQ(files->currentDirectory(), dosOf(tmp / "sky"));
  EXPECT_EQ(files->currentDrive(), 'C');
  files->setCurrentDirectory("/");
  EXPECT_EQ(files->currentDirectory(), "C:\\");
  files->setCurrentDirectory(tmp / "floppy");
  EXPECT_EQ(files->currentDirectory(), "A:\\");
  EXPECT_EQ(files->currentDrive(), 'A');
  files->setCurrentDirectory(tmp / "floppy/Sub");
  EXPECT_EQ(files->currentDirectory(), "A:\\Sub");
}

TEST_F(FilesTest, NamesMapToHostPathsWithoutRegardToCase) {
  const std::string root = dosOf(tmp.path());
  struct Case {
    std::string name;
    std::string expect;
  };
  const std::vector<Case> cases = {
      {"PICS\\JUPITER.GIF", "sky/pics/jupiter.gif"},
      {"pics/saturn.gif", "sky/pics/Saturn.GIF"},
      {".\\PICS\\..\\pics\\MOON.TXT", "sky/pics/moon.txt"},
      {"VESPRA.CFG", "sky/Vespra.cfg"},
      {root + "\\SKY\\PICS\\Jupiter.Gif", "sky/pics/jupiter.gif"},
      {"c:" + root.substr(2) + "/sky/pics", "sky/pics"},
      {"A:\\DISK1.TXT", "floppy/DISK1.TXT"},
      {"a:disk1.txt", "floppy/DISK1.TXT"},
      {"A:\\SUB\\", "floppy/Sub"},
      {"A:\\SUB\\..\\DISK1.TXT", "floppy/DISK1.TXT"},
      {"A:\\..\\sky\\Vespra.cfg", "error 3"},   // never above the drive's root
      {"B:\\DISK1.TXT", "error 21"},            // drive not mapped
      {"D:\\X", "error 15"},
      {"PICS\\NOSUCH.GIF", "error 2"},
      {"NODIR\\X.GIF", "error 3"},
      {"PICS\\MOON.TXT\\X", "error 3"},
      {"", "error 2"},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(c.name), c.expect) << c.name;
}

TEST_F(FilesTest, ReadingFallsBackToTheDataFolderWritingDoesNot) {
  struct Case {
    std::string name;
    bool writing;
    std::string expect;
  };
  const std::string sky = dosOf(tmp / "sky");
  const std::vector<Case> cases = {
      {"VESPRA.DB", false, "data/VESPRA.DB"},
      {"vespra.db", false, "data/VESPRA.DB"},
      {"HELP\\VESPRA.HLP", false, "data/help/VESPRA.HLP"},
      {"NAMES.DB", false, "sky/NAMES.DB"},          // the current directory comes first
      {sky + "\\VESPRA.DB", false, "error 2"},      // a rooted name is taken as given
      {"C:VESPRA.DB", false, "error 2"},            // so is one with a drive
      {"VESPRA.DB", true, "sky/VESPRA.DB"},         // new file, in the spelling given
      {"vespra.cfg", true, "sky/Vespra.cfg"},       // an existing file keeps its name
      {"HELP\\VESPRA.HLP", true, "error 3"},
      {"PICS\\NEW.GIF", true, "sky/pics/NEW.GIF"},
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(c.name, c.writing), c.expect) << c.name << " " << c.writing;
  // Started from a floppy, the program sees what the disk holds and nothing behind it.
  files->setCurrentDirectory(tmp / "floppy");
  EXPECT_EQ(lookup("VESPRA.DB"), "error 2");
  EXPECT_EQ(lookup("DISK1.TXT"), "floppy/DISK1.TXT");
  EXPECT_TRUE(search("*.GIF").empty());
}

TEST_F(FilesTest, OurProgramsAnswerToTheirDosNames) {
  const auto piktor = tmp.file("bin/piktor", "#!/bin/true\n");
  tmp.file("bin/notes", "not a program");
  fs::permissions(piktor, fs::perms::owner_exec, fs::perm_options::add);
  files->setProgramFolder(tmp / "bin");
  struct Case {
    std::string name;
    bool writing;
    std::string expect;
  };
  const std::vector<Case> cases = {
      {"PIKTOR.EXE", false, "bin/piktor"},
      {"piktor.exe", false, "bin/piktor"},
      {"PIKTOR", false, "error 2"},                             // a DOS program has its extension
      {dosOf(tmp / "sky") + "\\PIKTOR.EXE", false, "error 2"},  // only for a name of the current directory
      {"NOTES.EXE", false, "error 2"},                          // not executable
      {"PIKTOR.EXE", true, "sky/PIKTOR.EXE"},                   // writing stays here
  };
  for (const Case& c : cases) EXPECT_EQ(lookup(c.name, c.writing), c.expect) << c.name;
  // One in the current directory comes first.
  tmp.file("sky/Piktor.exe");
  EXPECT_EQ(lookup("PIKTOR.EXE"), "sky/Piktor.exe");
}

TEST_F(FilesTest, SearchesMatchLikeDosSortedAndInUpperCase) {
  struct Case {
    std::string fileSpec;
    uint8_t attributes;
    std::vector<std::string> names;
    int status;
  };
  const std::vector<Case> cases = {
      {"PICS\\*.GIF", 1, {"JUPITER.GIF", "SATURN.GIF"}, 0},
      {"pics/*.gif", 1, {"JUPITER.GIF", "SATURN.GIF"}, 0},
      {"PICS\\*.GIF", 0x10, {"JUPITER.GIF", "ODD.GIF", "SATURN.GIF"}, 0},
      {"PICS\\*.GIF", 0x12, {".HIDDEN.GIF", "JUPITER.GIF", "ODD.GIF", "SATURN.GIF"}, 0},
      {"PICS\\*.*", 1, {"JUPITER.GIF", "MOON.TXT", "README", "SATURN.GIF"}, 0},
      {"PICS\\*", 1, {"README"}, 0},                // no dot: no extension
      {"PICS\\?UPITER.GIF", 1, {"JUPITER.GIF"}, 0},
      {"PICS\\JUPITER?.GI?", 1, {"JUPITER.GIF"}, 0},   // "?" also matches the padding
      {"PICS\\JUP?.GIF", 1, {}, 2},
      {"PICS\\S*X.G*", 1, {"SATURN.GIF"}, 0},      // after "*" the rest of the part is ignored
      {"PICS\\saturn.gif", 1, {"SATURN.GIF"}, 0},
      {"PICS\\*.BMP", 1, {}, 2},
      {"NODIR\\*.GIF", 1, {}, 3},
      {"B:\\*.GIF", 1, {}, 21},
      {"A:*.TXT", 1, {"DISK1.TXT"}, 0},
      {"*.DB", 1, {"NAMES.DB"}, 0},                // found here, so the data folder stays hidden
      {"*.GIF", 1, {"ORION.GIF"}, 0},              // none here: the data folder shows through
      {"HELP\\*.HLP", 1, {"VESPRA.HLP"}, 0},
  };
  for (const Case& c : cases) {
    int status = -1;
    EXPECT_EQ(search(c.fileSpec, c.attributes, &status), c.names) << c.fileSpec;
    EXPECT_EQ(status, c.status) << c.fileSpec;
  }
}

TEST_F(FilesTest, FoundFilesCarrySizeAttributesAndHostPath) {
  pc::FileSearch s;
  pc::FoundFile f;
  ASSERT_EQ(files->findFirst("PICS\\J*.GIF", 1, s, f), 0);
  EXPECT_EQ(f.size, 14u);
  EXPECT_EQ(f.attributes & pc::attr::Directory, 0);
  EXPECT_EQ(f.hostPath, tmp / "sky/pics/jupiter.gif");
  EXPECT_EQ(files->findNext(s, f), pc::doserr::NoMoreFiles);
  EXPECT_EQ(files->findNext(s, f), pc::doserr::NoMoreFiles);
}

TEST_F(FilesTest, LongNamesHaveTheirShortForm) {
  // A DOS listing shows every name in 8.3 form: short names as they are, long ones as an
  // alias numbered in the order of the host names, never two alike.
  const char* names[] = {"andromeda galaxy.gif", "andromeda-nebula.gif", "ANDROM~1.GIF", "sky.map.gif",
                         "n\xC3\xA9" "bula.gif", "comet.jpeg", "M31.GIF", "ring+nebula.gif"};
  for (const char* n : names) tmp.file(std::string("sky/long/") + n);
  std::map<std::string, std::string> shortOf;
  pc::FileSearch s;
  pc::FoundFile f;
  for (int e = files->findFirst("LONG\\*.*", 1, s, f); e == 0; e = files->findNext(s, f)) shortOf[f.name] = f.shortName;
  const std::map<std::string, std::string> want = {
      {"ANDROMEDA GALAXY.GIF", "ANDROM~2.GIF"},   // ~1 is a real file's name
      {"ANDROMEDA-NEBULA.GIF", "ANDROM~3.GIF"},
      {"ANDROM~1.GIF", "ANDROM~1.GIF"},
      {"SKY.MAP.GIF", "SKYMAP~1.GIF"},
      {"N\xC3\xA9" "BULA.GIF", "N__BUL~1.GIF"},
      {"COMET.JPEG", "COMET~1.JPE"},
      {"M31.GIF", "M31.GIF"},
      {"RING+NEBULA.GIF", "RING_N~1.GIF"},
  };
  EXPECT_EQ(shortOf, want);
}

TEST_F(FilesTest, AttributesTellDirectoriesFromFiles) {
  struct Case {
    std::string name;
    int status;
    bool directory;
  };
  const std::vector<Case> cases = {
      {"PICS", 0, true},        {"pics\\odd.gif", 0, true}, {"A:\\SUB", 0, true},
      {"PICS\\MOON.TXT", 0, false}, {"PICS\\NONE", 2, false}, {"NODIR\\X", 3, false},
      {"HELP", 0, true},   // the data folder's
  };
  for (const Case& c : cases) {
    uint8_t a = 0xFF;
    EXPECT_EQ(files->attributes(c.name, a), c.status) << c.name;
    if (c.status == 0) {
      EXPECT_EQ(bool(a & pc::attr::Directory), c.directory) << c.name;
    }
  }
}

TEST(FilesWithoutDataFolder, ReportsTheMissingFile) {
  TempFolder tmp;
  tmp.file("here.txt");
  pc::Files files{pc::Environment{}};
  files.setCurrentDirectory(tmp.path());
  int err = 0;
  EXPECT_FALSE(files.hostPath("VESPRA.DB", false, &err));
  EXPECT_EQ(err, pc::doserr::FileNotFound);
  EXPECT_TRUE(files.hostPath("HERE.TXT"));
}

}  // namespace
