// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's command line for every display mode, how it is started (no shell: the line
// is split into words), the gallery with the shipped pictures, and the real viewer
// started from it in the headless presenter with the key script going on.
#include <sys/stat.h>

#include <cstdlib>

#include "pc/host/host.h"
#include "pc/host/snapshot.h"
#include "tests/gallery/gallery_fixture.h"

namespace vespra::testing {
namespace {

const std::string kPiktor = "PIKTOR.EXE";

TEST(ViewerCommandLine, SwitchesForEachDisplayModeAndObject) {
  const struct {
    int16_t viewerMode;
    const char* name;
    const char* line;
  } cases[] = {
      {12, "SATURN", "PIKTOR.EXE -C -s3 -bn -m9 -t3000 B:\\SATURN.GIF"},
      {12, "JUPITER", "PIKTOR.EXE -C -s3 -bn -m9 -B160 -t3000 B:\\JUPITER.GIF"},
      {12, "NEPTUNE", "PIKTOR.EXE -C -s3 -bn -m9 -B160 -t3000 B:\\NEPTUNE.GIF"},
      {12, "MOON", "PIKTOR.EXE -C -s3 -bn -m9 -t3000 B:\\MOON.GIF"},
      {9, "M42", "PIKTOR.EXE -C -s3 -bn -m6 -B140 -t3000 B:\\M42.GIF"},
      {9, "JUPITER", "PIKTOR.EXE -C -s3 -bn -m6 -B255 -t3000 B:\\JUPITER.GIF"},
      {9, "MOON", "PIKTOR.EXE -C -s3 -bn -m6 -B90 -t3000 B:\\MOON.GIF"},
      {8, "M42", "PIKTOR.EXE -C -s3 -bn -m4 -B140 -t3000 B:\\M42.GIF"},
      {8, "NEPTUNE", "PIKTOR.EXE -C -s3 -bn -m4 -B255 -t3000 B:\\NEPTUNE.GIF"},
      {8, "MOON", "PIKTOR.EXE -C -s3 -bn -m4 -B90 -t3000 B:\\MOON.GIF"},
      {2, "M42", "PIKTOR.EXE -C -s3 -bn -m1 -t3000 B:\\M42.GIF"},
      {2, "JUPITER", "PIKTOR.EXE -C -s3 -bn -m1 -B200 -t3000 B:\\JUPITER.GIF"},
      {2, "MOON", "PIKTOR.EXE -C -s3 -bn -m1 -B50 -t3000 B:\\MOON.GIF"},
      {3, "M42", "PIKTOR.EXE -C -s3 -bn -m3 -t3000 B:\\M42.GIF"},
      {3, "NEPTUNE", "PIKTOR.EXE -C -s3 -bn -m3 -B180 -t3000 B:\\NEPTUNE.GIF"},
      {3, "MOON", "PIKTOR.EXE -C -s3 -bn -m3 -t3000 B:\\MOON.GIF"},
      // The names are compared whole: only the pictures of these bodies are brightened.
      {12, "JUPITERS", "PIKTOR.EXE -C -s3 -bn -m9 -t3000 B:\\JUPITERS.GIF"},
  };
  for (const auto& c : cases) {
    const std::string picture = std::string("B:\\") + c.name + ".GIF";
    EXPECT_EQ(viewerCommandLine(kPiktor, c.name, picture, c.viewerMode), c.line) << c.viewerMode << " " << c.name;
  }
  // Another viewer gets the picture alone; a picture path that looks like a switch is
  // named from the current directory.
  EXPECT_EQ(viewerCommandLine("C:\\PIX /LAP", "JUPITER", "D:\\SKY\\JUPITER.GIF", 12), "C:\\PIX /LAP D:\\SKY\\JUPITER.GIF");
  EXPECT_EQ(viewerCommandLine(kPiktor, "MARS", "-X\\MARS.GIF", 9),
            "PIKTOR.EXE -C -s3 -bn -m6 -B140 -t3000 .\\-X\\MARS.GIF");
}

class LaunchTest : public GalleryTest {};

TEST_F(LaunchTest, TheViewerGetsTheLineSplitIntoWordsAndNoShellSeesIt) {
  addPicture(pictures, "$HOME");
  addPicture(root / "cwd" / "-D", "MARS");
  writeFile(root / "cwd" / "tool", "#!/bin/sh\n");
  ::chmod((root / "cwd" / "tool").c_str(), 0755);
  const std::string piktor = (machine->files.programFolder() / "piktor").string();
  const struct {
    const char* viewer;
    const char* name;
    const char* path;
    int16_t viewerMode;
    std::vector<std::string> argv;
  } cases[] = {
      {"", "$HOME", "PICTURES\\", 12, {piktor, "-C", "-s3", "-bn", "-m9", "-t3000", "PICTURES\\$HOME.GIF"}},
      {"PIKTOR.EXE", "$HOME", "PICTURES\\", 2, {piktor, "-C", "-s3", "-bn", "-m1", "-t3000", "PICTURES\\$HOME.GIF"}},
      {"", "MARS", "-D\\", 9, {piktor, "-C", "-s3", "-bn", "-m6", "-B140", "-t3000", ".\\-D\\MARS.GIF"}},
      // Another program gets its words as typed and the picture as a host path.
      {"TOOL.EXE /X;y", "$HOME", "PICTURES\\", 12,
       {(root / "cwd" / "tool").string(), "/X;y", (pictures / "$HOME.GIF").string()}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    started.clear();
    std::string viewer = c.viewer;
    viewState.viewerMode = c.viewerMode;
    plat->setColours(14, 1);
    plat->print("left over");
    EXPECT_EQ(launchViewer(c.name, c.path, viewer), -1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], c.argv);
    EXPECT_EQ(viewer, std::string(c.viewer).empty() ? kPiktor : std::string(c.viewer));
    // Back on a clean text screen.
    EXPECT_EQ(plat->activeMode(), 0);
    EXPECT_EQ(rowText(1), std::string(80, ' '));
  }
}

TEST_F(LaunchTest, AViewerThatCannotBeStartedGivesNoteSix) {
  addPicture(pictures, "MARS");
  host.onRunChild = [](pc::Machine&, const std::vector<std::string>&) { return -1; };
  script({look(enter())});
  std::string viewer;
  EXPECT_EQ(launchViewer("MARS", "PICTURES\\", viewer), 0);
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0][24].substr(0, 40), "Can't find COMMAND.COM on the boot drive");
}

TEST_F(LaunchTest, AMissingViewerIsNamedBeforeTheScreenIsGivenUp) {
  addPicture(pictures, "MARS");
  machine->files.setProgramFolder(root / "cwd");   // no piktor there
  script({look(enter())});
  std::string viewer;
  EXPECT_EQ(launchViewer("MARS", "PICTURES\\", viewer), 0);
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(screens.size(), 1u);
  EXPECT_EQ(screens[0][24].substr(0, 29), "Error reading file PIKTOR.EXE");
}

TEST_F(LaunchTest, AnotherViewerThatIsNotThereIsReportedByTheInterpreterAndTheGalleryGoesOn) {
  addPicture(pictures, "MARS", "Mars\r\n");
  viewerPath = "C:\\Tools\\NoSuch.exe -x";
  script({enter(), look(typed(' ')), look(escape())});
  openGallery("Mars");
  EXPECT_TRUE(started.empty());
  ASSERT_EQ(screens.size(), 2u);
  // Reported on the cleared screen until a key is pressed.
  Screen report(25, std::string(80, ' '));
  const std::string lines[] = {"Bad command or file name", "C:\\Tools\\NoSuch.exe", "", "Press any key to continue . . ."};
  for (size_t i = 0; i < 4; ++i) report[i].replace(0, lines[i].size(), lines[i]);
  EXPECT_EQ(screens[0], report);
  // Then the gallery carries on, on "Object info" as after a picture.
  EXPECT_EQ(commandChoice(screens[1]), "Object info");
  EXPECT_EQ(viewerPath, "C:\\Tools\\NoSuch.exe -x");
}

// The pictures that come with the program, in the data folder behind the current one.
class ShippedSetTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    machine->files.setDataFolder(STELLARO_DATA_DIR);
  }
  const std::vector<std::string> shipped = {
      "JUPITER", "M104",    "M13",    "M27",     "M31",     "M45",     "M51",    "M57",  "M7",
      "M81",     "M82",     "M97",    "MARS",    "MERCURY", "MOON",    "NEPTUNE", "NGC2903", "NGC3718",
      "NGC5139", "NGC891",  "PLUTO",  "SATURN",  "SUN",     "URANUS",  "VENUS"};
};

TEST_F(ShippedSetTest, TheGalleryScreen) {
  script({look(escape())});
  openGallery("");
  ASSERT_EQ(screens.size(), 1u);
  Screen expected(25, std::string(80, ' '));
  expected[0] = "\xC9" + std::string(78, '\xCD') + "\xBB";
  const std::string title = " Picture File Directory PICTURES\\ ";
  expected[0].replace((80 - title.size()) / 2 - 1, title.size(), title);
  for (int r = 2; r <= 22; ++r) expected[size_t(r - 1)][0] = expected[size_t(r - 1)][79] = '\xBA';
  expected[22] = "\xC8" + std::string(78, '\xCD') + "\xBC";
  const int count = int(shipped.size());
  for (int i = 1; i <= count; ++i) {
    auto [row, column] = fileCell(i, count);
    expected[size_t(row - 1)].replace(size_t(column - 1), shipped[size_t(i - 1)].size(), shipped[size_t(i - 1)]);
  }
  expected[2][4] = '\x10';   // the first file is highlighted
  const std::string hint = " Use arrow keys to select file, then press Enter";
  expected[23].replace(0, hint.size(), hint);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(screens[0][size_t(r - 1)], expected[size_t(r - 1)]) << "row " << r;
  EXPECT_EQ(pictureNames(picturePath), shipped);
  // Frame and title in white on blue; the highlighted file black on white.
  EXPECT_EQ(foregroundSeen(0, 1, 1), 15);
  EXPECT_EQ(backgroundSeen(0, 1, 1), 1);
  EXPECT_EQ(foregroundSeen(0, 3, 6), 0);
  EXPECT_EQ(backgroundSeen(0, 3, 6), 7);
  EXPECT_EQ(foregroundSeen(0, 24, 2), 14);
}

TEST_F(ShippedSetTest, TheObjectUnderTheCursorIsChosen) {
  for (const auto& [object, picture] : std::vector<std::pair<std::string, std::string>>{
           {"Jupiter", "JUPITER"}, {"M31       And", "M31"}, {"NGC2903   Leo", "NGC2903"}, {"Sun", "SUN"}}) {
    SCOPED_TRACE(object);
    screens.clear();
    script({look(escape())});
    openGallery(object);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(fileChoice(screens[0]), picture);
    EXPECT_EQ(commandChoice(screens[0]), "Display file");
  }
}

// The gallery in a headless run: the real piktor is started, goes on with the rest of the
// key script, and hands the keyboard back when a key ends the picture.
class HeadlessViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("gallery-headless-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "shots");
  }
  void TearDown() override {
    setPlatform(nullptr);
    platform.reset();
    machine.reset();
    host.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Runs the gallery as "V" opens it on objectName, with the key script.
  void runGallery(const std::string& objectName, const std::string& keys) {
    pc::Environment env;
    env.video = "headless";
    env.keys = keys;
    env.shots = (dir / "shots").string();
    env.clock = "2026-12-22 21:30:00";
    env.data = STELLARO_DATA_DIR;
    machine = std::make_unique<pc::Machine>(env);
    machine->files.setCurrentDirectory(dir);
    machine->files.setDataFolder(STELLARO_DATA_DIR);
    host = pc::makeHost(env, "vespra");
    machine->attach(host.get());
    host->begin(*machine);
    platform = std::make_unique<Platform>(*machine);
    setPlatform(platform.get());
    viewState = ViewState{};
    inputState = InputState{};
    ASSERT_TRUE(platform->graphicsMode(12));
    std::string picturePath = "PICTURES\\", viewerPath;
    try {
      pictureGallery(objectName, picturePath, viewerPath);
    } catch (const pc::Shutdown&) {
      ended = true;   // the script ran out before the gallery closed
    }
  }
  std::string text(const std::string& shot) const {
    std::ifstream f(dir / "shots" / (shot + ".txt"));
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  fs::path dir;
  std::unique_ptr<pc::Host> host;
  std::unique_ptr<pc::Machine> machine;
  std::unique_ptr<Platform> platform;
  bool ended = false;
};

TEST_F(HeadlessViewerTest, DisplayShowsThePictureAndAKeyComesBack) {
  // Nothing under the cursor: Enter picks the first file, Enter displays it; the viewer
  // takes the script from there, a key ends the picture, and the gallery goes on.
  runGallery("", "{SHOT list}{ENTER}{SHOT menu}{ENTER}{WAIT 2}{SHOT picture}x{WAIT 1}{SHOT back}{ENTER}{SHOT info}x{ESC}");
  EXPECT_FALSE(ended);
  pc::Frame picture;
  ASSERT_TRUE(pc::readPng(dir / "shots" / "picture.png", picture));
  EXPECT_EQ(picture.width, 320);   // 320 x 200 in 256 colours: the VGA display's viewer mode
  EXPECT_EQ(picture.height, 200);
  // The same picture the viewer shows for the command line of that mode, pixel for pixel.
  const std::string reference = "cd " + dir.string() + " && PC_VIDEO=headless PC_SHOTS=" + (dir / "shots").string() +
                                " PC_DATA=" STELLARO_DATA_DIR " PC_KEYS='{WAIT 2}{SHOT reference}x' " +
                                (machine->files.programFolder() / "piktor").string() +
                                " -C -s3 -bn -m9 -B160 -t3000 'PICTURES\\JUPITER.GIF' > /dev/null";
  ASSERT_EQ(std::system(reference.c_str()), 0);
  pc::Frame expected;
  ASSERT_TRUE(pc::readPng(dir / "shots" / "reference.png", expected));
  EXPECT_TRUE(picture.rgb == expected.rgb);
  size_t lit = 0;
  for (uint32_t c : picture.rgb) lit += c != 0;
  EXPECT_GT(lit, picture.rgb.size() / 4);   // Jupiter's disc

  EXPECT_NE(text("list").find(" Picture File Directory PICTURES\\ "), std::string::npos);
  EXPECT_NE(text("menu").find("Display file"), std::string::npos);
  // Back in the gallery, on Object info, and the description of the picture shown.
  EXPECT_NE(text("back").find("\u25BAObject info"), std::string::npos) << text("back");
  EXPECT_NE(text("info").find("Jupiter - the largest planet"), std::string::npos);
  EXPECT_EQ(platform->activeMode(), 12);   // and back to the chart's screen at the end
}

}  // namespace
}  // namespace vespra::testing
