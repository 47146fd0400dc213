// SPDX-License-Identifier: GPL-3.0-or-later
// The gallery screen: the file list, preselection of the object's picture, the command
// menu, "New path/disk", descriptions, and what odd picture folders and files do to it.
#include "tests/gallery/gallery_fixture.h"

namespace vespra::testing {
namespace {

const std::string kHint = " Use arrow keys to select file, then press Enter";

TEST_F(GalleryTest, TargetIsTheFirstEightCharactersInUpperCase) {
  const struct {
    const char* object;
    const char* target;
  } cases[] = {
      {"Jupiter", "JUPITER"},          {"M42       Ori", "M42"},      {"NGC7000   Cyg", "NGC7000"},
      {"Saturnus Magnus", "SATURNUS"}, {"Alpha     CMa", "ALPHA"},    {"", ""},
      {"ab cd   x", "AB CD"},
  };
  for (const auto& c : cases) EXPECT_EQ(pictureTarget(c.object), c.target) << c.object;
}

TEST_F(GalleryTest, ThePictureOfTheObjectIsChosenAndTheCommandMenuOpensOnDisplay) {
  for (const char* name : {"JUPITER", "M42", "MOON", "NGC7000", "SATURNUS", "ZETA"}) addPicture(pictures, name);
  const struct {
    const char* object;
    const char* chosen;   // "" : nothing preselected, the file menu waits on the first file
  } cases[] = {
      {"Jupiter", "JUPITER"}, {"M42       Ori", "M42"}, {"NGC7000   Cyg", "NGC7000"},
      {"Saturnus Magnus", "SATURNUS"}, {"Moon", "MOON"}, {"Sirius    CMa", ""}, {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object);
    screens.clear();
    script({look(escape())});   // the first wait, in either menu; Esc leaves
    openGallery(c.object);
    ASSERT_EQ(screens.size(), 1u);
    const Screen& s = screens[0];
    if (*c.chosen) {
      EXPECT_EQ(fileChoice(s), c.chosen);
      EXPECT_EQ(commandChoice(s), "Display file");
    } else {
      EXPECT_EQ(fileChoice(s), "JUPITER");         // the first in order
      EXPECT_EQ(commandChoice(s), "");             // the command menu is not open yet
      EXPECT_EQ(s[23].substr(0, kHint.size()), kHint);
    }
    // Leaving goes back to the chart's graphics mode.
    EXPECT_EQ(plat->activeMode(), viewState.configuredMode);
  }
}

TEST_F(GalleryTest, DisplayThenObjectInfoThenGetNewFileThenDisplayAgain) {
  addPicture(pictures, "JUPITER", "Jupiter\r\nThe largest planet.\r\n");
  addPicture(pictures, "MARS", "Mars\r\n");
  script({look(enter()),            // command menu on Display file: show Jupiter
          look(enter()),            // back, on Object info: the description
          look(typed('x')),         // the description waits for any key
          look(enter()),            // on Get new file: the list, not redrawn
          look(down()),             // the file menu, Jupiter still chosen
          look(enter()),            // Mars
          look(escape())});         // the command menu on Display file again
  openGallery("Jupiter");
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_EQ(commandChoice(screens[0]), "Display file");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].back(), "PICTURES\\JUPITER.GIF");
  EXPECT_EQ(viewerPath, "PIKTOR.EXE");   // the built-in viewer, from now on named
  EXPECT_EQ(commandChoice(screens[1]), "Object info");
  EXPECT_EQ(fileChoice(screens[1]), "JUPITER");
  EXPECT_EQ(screens[2][1].substr(0, 7), "Jupiter");
  EXPECT_EQ(screens[2][2].substr(0, 19), "The largest planet.");
  EXPECT_EQ(commandChoice(screens[3]), "Get new file");
  EXPECT_EQ(fileChoice(screens[4]), "JUPITER");
  EXPECT_EQ(commandChoice(screens[4]), "Get new file");   // the screen stands as it was
  EXPECT_EQ(fileChoice(screens[5]), "MARS");
  EXPECT_EQ(fileChoice(screens[6]), "MARS");
  EXPECT_EQ(commandChoice(screens[6]), "Display file");
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(GalleryTest, ALetterChoosesItsCommandAtOnce) {
  addPicture(pictures, "MOON", "The Moon\r\nOur neighbour.\r\n");
  script({letter('O'), look(typed(' ')), look(letter('E'))});
  openGallery("Moon");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0][1].substr(0, 8), "The Moon");
  EXPECT_EQ(commandChoice(screens[1]), "Get new file");
  EXPECT_TRUE(started.empty());
}

TEST_F(GalleryTest, NewPathDisk) {
  addPicture(pictures, "JUPITER");
  addPicture(root / "cwd", "HERE");
  addPicture(root / "cwd" / "OTHER", "JUPITER");
  addPicture(root / "cwd" / "OTHER", "ALPHA");
  const std::string here = machine->files.currentDirectory() + "\\";
  const struct {
    const char* typedText;   // at the prompt, then Enter; "\x1b": Esc
    std::string path;        // the picture path afterwards
    const char* file;        // the file menu's choice
    const char* command;     // the command menu's choice; "": the file menu waits
    bool listsNew;           // a file added while the prompt was up is listed
  } cases[] = {
      {"", "PICTURES\\", "JUPITER", "", true},                  // the same folder read again
      {".", here, "HERE", "", false},                            // the current directory
      {"\x1b", "PICTURES\\", "JUPITER", "New path/disk", false}, // nothing changes
      {"other", "OTHER\\", "JUPITER", "Display file", false},      // its Jupiter chosen again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typedText);
    screens.clear();
    picturePath = "PICTURES\\";
    fs::remove(pictures / "NEW.GIF");
    std::vector<Step> keys = {letter('N'), [this](pc::Machine&) { addPicture(pictures, "NEW"); }};
    if (std::string(c.typedText) == "\x1b") {
      keys.push_back(escape());
    } else {
      for (const char* t = c.typedText; *t; ++t) keys.push_back(typed(*t));
      keys.push_back(enter());
    }
    keys.push_back(look(escape()));
    script(keys);
    openGallery("Jupiter");
    ASSERT_EQ(screens.size(), 1u);
    const Screen& s = screens[0];
    EXPECT_EQ(picturePath, c.path);
    EXPECT_NE(s[0].find(" Picture File Directory " + c.path + " "), std::string::npos) << s[0];
    EXPECT_EQ(fileChoice(s), c.file);
    EXPECT_EQ(commandChoice(s), c.command);
    bool listed = false;
    for (int r = 3; r <= 22; ++r) listed = listed || s[size_t(r - 1)].find(" NEW ") != std::string::npos;
    EXPECT_EQ(listed, c.listsNew);
  }
}

TEST_F(GalleryTest, AFolderWithoutPicturesOffersOnlyNewPathAndExit) {
  picturePath = "NOSUCH";
  script({look(letter('D')), look(escape())});
  openGallery("Jupiter");
  ASSERT_EQ(screens.size(), 2u);
  const std::string line = "** No files found in NOSUCH\\ **";
  EXPECT_EQ(screens[0][9].substr(size_t((80 - line.size()) / 2 - 1), line.size()), line);
  EXPECT_EQ(commandChoice(screens[0]), "New path/disk");
  EXPECT_EQ(fileChoice(screens[0]), "");
  // "D" cannot reach Display file: the menu stays on New path/disk; Esc leaves.
  EXPECT_EQ(commandChoice(screens[1]), "New path/disk");
  EXPECT_EQ(screens[1][23].find("New drive"), std::string::npos);
  EXPECT_TRUE(started.empty());
}

TEST_F(GalleryTest, ADescriptionShowsTwentyFourLinesOfSeventyNineCharacters) {
  std::string text;
  for (int i = 1; i <= 30; ++i) {
    std::string line = "Line " + std::to_string(i) + " ";
    while (line.size() < 100) line += char('a' + line.size() % 26);
    text += line + "\r\n";
  }
  addPicture(pictures, "LONG", text);
  script({letter('O'), look(typed('x')), escape()});
  openGallery("Long");
  ASSERT_EQ(screens.size(), 1u);
  const Screen& s = screens[0];
  for (int i = 1; i <= 24; ++i) {
    SCOPED_TRACE(i);
    std::string line = "Line " + std::to_string(i) + " ";
    while (line.size() < 79) line += char('a' + line.size() % 26);
    EXPECT_EQ(s[size_t(i - 1)], line + " ");
    EXPECT_EQ(foregroundSeen(0, i, 1), i == 1 ? 15 : 11);
    EXPECT_EQ(backgroundSeen(0, i, 1), 1);
  }
  for (const auto& row : s) EXPECT_EQ(row.find("Line 25"), std::string::npos);
  EXPECT_EQ(s[24], std::string(80, ' '));
}

TEST_F(GalleryTest, AShortDescriptionStartsBelowAnEmptyLine) {
  addPicture(pictures, "MARS", "Mars\nThe red planet.\n");
  script({letter('O'), look(typed('x')), escape()});
  openGallery("Mars");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0][0], std::string(80, ' '));
  EXPECT_EQ(screens[0][1].substr(0, 5), "Mars ");
  EXPECT_EQ(screens[0][2].substr(0, 16), "The red planet. ");
}

TEST_F(GalleryTest, ControlCharactersInADescriptionShowAsBlanks) {
  // A binary file: bells and escapes everywhere must neither ring nor move the cursor.
  std::string junk = "Heading\r\n";
  for (int i = 0; i < 500; ++i) junk += char(i % 32 == 13 || i % 32 == 10 || i % 32 == 26 ? 7 : i % 32);
  junk += "\r\nA\tB\r\n";
  addPicture(pictures, "JUNK", junk);
  script({letter('O'), look(typed('x')), escape()});
  host.tones.clear();
  openGallery("Junk");
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_TRUE(host.tones.empty()) << host.tones.size() << " tones";
  const Screen& s = screens[0];
  EXPECT_EQ(s[1].substr(0, 8), "Heading ");
  EXPECT_EQ(s[2], std::string(80, ' '));
  EXPECT_EQ(s[3].substr(0, 10), "A       B ");
}

TEST_F(GalleryTest, OnlyTheFirst120PicturesAreListed) {
  auto numbered = [](int i) {
    std::string name = std::to_string(1000 + i);
    name[0] = 'P';
    return name;
  };
  for (int i = 0; i < 130; ++i) addPicture(pictures, numbered(129 - i));
  const auto names = pictureNames(picturePath);
  ASSERT_EQ(names.size(), 120u);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(names[i], numbered(int(i)));
  }
  // The screen holds all 120 in six columns of twenty, and the last one can be chosen.
  script({look(grey(pc::scan::End)), look(enter()), escape()});
  openGallery("P125");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(fileChoice(screens[1]), "P119");
  const Screen& s = screens[0];
  for (int i : {1, 20, 21, 119, 120}) {
    auto [row, column] = fileCell(i, 120);
    EXPECT_EQ(s[size_t(row - 1)].substr(size_t(column - 1), 4), numbered(i - 1)) << i;
  }
  EXPECT_EQ(s[1].substr(0, 3), "\xBA  ");
  EXPECT_EQ(s[1].substr(77), "  \xBA");
}

TEST_F(GalleryTest, NamesThatAreNot83AreLeftOut) {
  for (const char* host : {"longname1.gif", "sky.map.gif", "with blank.gif", "\xC3\x84rger.gif", "a+b.gif",
                           ".gif", "ok_1.gif", "$HOME.gif", "-X.gif", "M42.GIF"})
    writeFile(pictures / host, "GIF87a");
  fs::create_directories(pictures / "FOLDER.GIF");
  EXPECT_EQ(pictureNames(picturePath), (std::vector<std::string>{"$HOME", "-X", "M42", "OK_1"}));
}

TEST_F(GalleryTest, APictureThatCannotBeReadIsReportedAndTheListReadAgain) {
  addPicture(pictures, "GONE", "Gone\r\n");
  addPicture(pictures, "STAYS");
  script({[this](pc::Machine& m) {
            fs::remove(pictures / "GONE.GIF");   // taken away while the menu is up
            enter()(m);
          },
          look(enter()), look(escape())});
  openGallery("Gone");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0][24].substr(0, 52), "Error reading file PICTURES\\GONE.GIF - press Enter: ");
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(fileChoice(screens[1]), "STAYS");   // read again, without it
  EXPECT_EQ(commandChoice(screens[1]), "");
}

TEST_F(GalleryTest, AMissingDescriptionIsReportedAndTheGalleryGoesOn) {
  addPicture(pictures, "PLAIN");
  script({letter('O'), look(enter()), look(escape())});
  openGallery("Plain");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0][24].substr(0, 53), "Error reading file PICTURES\\PLAIN.TXT - press Enter: ");
  EXPECT_EQ(commandChoice(screens[1]), "Get new file");
  EXPECT_EQ(fileChoice(screens[1]), "PLAIN");
}

TEST_F(GalleryTest, ALongPathStaysInsideTheTitleRow) {
  fs::path deep = root / "cwd";
  for (int i = 0; i < 6; ++i) deep /= "FOLDER" + std::to_string(i) + "ABCDEFGH";
  addPicture(deep, "SUN");
  machine->files.setCurrentDirectory(deep);
  script({letter('N'), typed('.'), enter(), look(escape())});
  openGallery("Sun");
  ASSERT_EQ(screens.size(), 1u);
  const Screen& s = screens[0];
  EXPECT_EQ(s[0][0], '\xC9');
  EXPECT_EQ(s[0][79], '\xBB');
  EXPECT_EQ(s[0].substr(1, 24), " Picture File Directory ");
  EXPECT_EQ(s[1][0], '\xBA');
  EXPECT_EQ(fileChoice(s), "SUN");
  EXPECT_GT(picturePath.size(), 80u);
}

// "Error reading file " with a path this long is wider than row 25: messageBox keeps each
// of its lines on that row instead of scrolling the screen.
TEST_F(GalleryTest, ALongPictureNameInTheErrorMessageLeavesTheScreenWhole) {
  fs::path deep = root / "cwd";
  for (int i = 0; i < 6; ++i) deep /= "FOLDER" + std::to_string(i) + "ABCDEFGH";
  addPicture(deep, "SUN");
  machine->files.setCurrentDirectory(deep);
  picturePath = machine->files.currentDirectory();
  script({[&](pc::Machine& m) {
            fs::remove(deep / "SUN.GIF");
            enter()(m);
          },
          look(enter()), look(escape()), escape()});
  openGallery("Sun");
  ASSERT_GE(screens.size(), 2u);
  const Screen& s = screens[0];
  EXPECT_EQ(s[24].substr(0, 21), "Error reading file C:");
  EXPECT_EQ(s[0][0], '\xC9');
  for (int r = 2; r <= 22; ++r) EXPECT_EQ(s[size_t(r - 1)][0], '\xBA') << r;
  EXPECT_EQ(s[22][0], '\xC8');
}

}  // namespace
}  // namespace vespra::testing
