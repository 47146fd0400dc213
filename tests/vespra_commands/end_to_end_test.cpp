// The program itself, from its start-up through the status screen to the chart and its
// commands and back, in the headless presenter with a key script.
#include <sys/wait.h>

#include <cstdlib>

#include "commands_fixture.h"

namespace cmdtest {
namespace {

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("vespra-commands-e2e-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "shots");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs vespra in the scratch folder (the shipped settings show through from the data
  // folder beside it); returns its exit status.
  int runVespra(const std::string& keys) {
    std::ofstream(dir / "keys.txt") << keys;
    const std::string cmd = "cd " + dir.string() + " && PC_VIDEO=headless PC_SHOTS=" + (dir / "shots").string() +
                            " PC_KEYS_FILE=" + (dir / "keys.txt").string() +
                            " PC_CLOCK='2026-12-22 21:30:00' " + VESPRA_BIN + " > stdout.txt 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  Shot shot(const std::string& name) const { return readShot(dir / "shots", name); }
  static bool shows(const Shot& s, const std::string& text) {
    for (const std::string& r : s.rows)
      if (r.find(text) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
};

TEST_F(EndToEnd, FromTheStatusScreenToTheCommandsAndOut) {
  const int status = runVespra(
      "{ENTER}{ENTER}{SHOT chart}{ESC}{SHOT menu}{END}{ENTER}{SHOT status}P{SHOT back}"
      "FSIRIUS{ENTER}{WAIT 2}{ENTER}{SHOT panel}{ESC}{KP5}{RCLICK}{DOWN}{DOWN}{DOWN}{DOWN}{ENTER}{LEFT}{ENTER}{SHOT zoom}"
      "{ENTER}{WAIT 1}S{SHOT again}{ESC}{ENTER}");
  EXPECT_EQ(status, 0) << "the exit question ends the program";
  EXPECT_TRUE(shows(shot("menu"), "\u2550\u2550\u2550\u2550 Stellaro 3.0 \u2550\u2550\u2550\u2550"));
  EXPECT_TRUE(shows(shot("status"), "Stellaro 3.0 Status")) << "S: Status screen, the menu's last item";
  EXPECT_FALSE(shows(shot("back"), "Stellaro 3.0 Status")) << "P plots again";
  const Shot panel = shot("panel");
  EXPECT_TRUE(shows(panel, "SIRIUS")) << "Find put the cursor on Sirius and Enter showed it";
  EXPECT_TRUE(shows(panel, "Rises   "));
  EXPECT_TRUE(shows(shot("zoom"), "New field - press Enter")) << "the menu's Z, opened with the right button";
  EXPECT_TRUE(shows(shot("again"), "Field width...  150"));
}

TEST_F(EndToEnd, PicturesOfTheObjectUnderTheCursorAndThePrintedMap) {
  const int status = runVespra(
      "{ENTER}{ENTER}FJUPITER{ENTER}{WAIT 2}V{SHOT gallery}{ESC}{SHOT chart}{ESC}{END}{UP}{ENTER}{SHOT print}"
      "{ENTER}{WAIT 3}{SHOT printed}{ENTER}{F1}{SHOT help}{ESC}{WAIT 1}{SHOT back}");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(shows(shot("gallery"), "\u25BAJUPITER")) << "the gallery opens on Jupiter's picture";
  EXPECT_FALSE(shows(shot("chart"), "Picture File Directory")) << "Esc leaves it for the chart";
  EXPECT_TRUE(shows(shot("print"), "Press ENTER to print or Esc to abort."));
  EXPECT_TRUE(shows(shot("printed"), "Star map done."));
  EXPECT_TRUE(std::filesystem::exists(dir / "vespra-print-001.png")) << "the built-in printer's sheet";
  // F1 shows the help on the text screen, and leaving it brings the chart back.
  EXPECT_EQ(shot("help").frame.height, 400);
  EXPECT_EQ(shot("back").frame.height, 480);
}

}  // namespace
}  // namespace cmdtest
