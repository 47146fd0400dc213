// SPDX-License-Identifier: GPL-3.0-or-later
// What the program learns before the catalog: its command line, the display-mode test on
// each adapter, the floppy start, and the title lines.
#include "tests/status/status_fixture.h"
#include "vespra/startup/commandline.h"
#include "vespra/startup/title.h"

namespace vespra::testing {
namespace {

// A fresh machine per case, with the adapter and floppy drives of the case.
class StartupTest : public StatusTest {
 protected:
  void startMachine(const char* adapter, const std::string& driveA = "", const std::string& driveB = "") {
    pc::Environment e = env;
    e.adapter = adapter;
    e.driveA = driveA;
    e.driveB = driveB;
    plat.reset();
    machine = std::make_unique<pc::Machine>(e);
    machine->clock.setVirtual(true);
    machine->files.setCurrentDirectory(cwd());
    machine->files.setDataFolder(root / "data");
    machine->attach(&host);
    plat = std::make_unique<Platform>(*machine);
    setPlatform(plat.get());
    viewState = ViewState{};
    programPaths = ProgramPaths{};
    forget();
  }
};

TEST_F(StartupTest, SwitchesAndTheModeTest) {
  const struct {
    std::string line;
    const char* adapter;
    int16_t mode, viewer, laptop;
    const char* pictures;
    const char* viewerPath;
  } cases[] = {
      {"", "vga", 12, 12, 0, nullptr, ""},
      {"", "ega", 9, 9, 0, nullptr, ""},
      {"", "ega64", 8, 8, 0, nullptr, ""},
      {"", "cga", 2, 2, 0, nullptr, ""},
      {"", "herc", 3, 3, 0, nullptr, ""},
      {"/EGA64", "vga", 8, 8, 0, nullptr, ""},
      {"/cga /vga", "vga", 2, 2, 0, nullptr, ""},
      {"/mcga", "mcga", 2, 12, 0, nullptr, ""},
      {"/Herc", "herc", 3, 3, 0, nullptr, ""},
      {"/PATH=D:\\SKY /LAP", "vga", 12, 12, -1, "D:\\SKY\\", ""},
      {"/path=d:\\sky\\", "vga", 12, 12, 0, "D:\\SKY\\", ""},
      {"/PATH=D:\\SKY/LAP", "vga", 12, 12, -1, "D:\\SKY\\", ""},
      {"/VIEW=C:\\PIX /LAP", "vga", 12, 12, -1, nullptr, "C:\\PIX /LAP"},
      // A viewer's words and a host path keep their case.
      {"/view=C:\\Pix\\Viewer --Full", "vga", 12, 12, 0, nullptr, "C:\\Pix\\Viewer --Full"},
      {"/PATH=/home/me/sky", "vga", 12, 12, 0, "C:\\home\\me\\sky\\", ""},
      {"/path=/Home/Me/Sky/ /lap", "vga", 12, 12, -1, "C:\\Home\\Me\\Sky\\", ""},
      {"/PATH=/" + std::string(60, 'x'), "vga", 12, 12, 0, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line + " on " + c.adapter);
    startMachine(c.adapter);
    readCommandLine(c.line);
    EXPECT_EQ(viewState.configuredMode, c.mode);
    EXPECT_EQ(viewState.viewerMode, c.viewer);
    EXPECT_EQ(viewState.laptop, c.laptop);
    EXPECT_EQ(programPaths.programPath, "");
    // Without /PATH= the pictures that come with the program (below: this data folder is
    // too deep to be named, so they are reached relatively).
    EXPECT_EQ(programPaths.picturePath, c.pictures ? std::string(c.pictures) : "PICTURES\\");
    EXPECT_EQ(programPaths.viewerPath, c.viewerPath);
  }
}

// Without /PATH= the gallery lists the pictures that come with the program, named by the
// data folder's path, even where the current folder has a Pictures folder of its own (the
// home folder's ~/Pictures, which a relative PICTURES\ would find first).
TEST_F(StartupTest, WithoutAPathThePicturesThatComeWithTheProgram) {
  auto addPictureFile = [](const std::filesystem::path& p) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << "GIF87a";
  };
  const std::filesystem::path data = "/tmp/vsp" + std::to_string(::getpid());
  startMachine("vga");
  addPictureFile(data / "pictures" / "M42.GIF");
  addPictureFile(cwd() / "Pictures" / "OWN.GIF");
  machine->files.setDataFolder(data);
  readCommandLine("");
  EXPECT_EQ(programPaths.picturePath, "C:\\tmp\\vsp" + std::to_string(::getpid()) + "\\pictures\\");
  EXPECT_EQ(plat->findFirst(programPaths.picturePath + "*.GIF"), "M42.GIF");
  EXPECT_EQ(plat->findNext(), "");
  // A host path given with /PATH= lists that folder.
  addPictureFile(data / "Mine" / "OWN.GIF");
  readCommandLine("/PATH=" + (data / "Mine").string());
  EXPECT_EQ(programPaths.picturePath, "C:\\tmp\\vsp" + std::to_string(::getpid()) + "\\Mine\\");
  EXPECT_EQ(plat->findFirst(programPaths.picturePath + "*.GIF"), "OWN.GIF");
  std::filesystem::remove_all(data);
}

TEST_F(StartupTest, AForcedModeTheAdapterCannotShowEndsTheProgram) {
  for (const auto& [line, adapter] : {std::pair{"/VGA", "ega"}, std::pair{"/EGA", "cga"}, std::pair{"/HERC", "vga"}}) {
    SCOPED_TRACE(line);
    startMachine(adapter);
    std::string said;
    host.onIdle = [&](pc::Machine&) {
      if (said.empty()) said = textAt(2, 1, 63) + "|" + textAt(6, 1, 12);
    };
    keys("\r");
    EXPECT_THROW(readCommandLine(line), pc::Shutdown);
    EXPECT_EQ(said, "Stellaro cannot detect graphics capability on your video board!|Press Enter:");
  }
}

TEST_F(StartupTest, FloppyStartFindsTheDataDisk) {
  const auto a = root / "floppyA", b = root / "floppyB";
  std::filesystem::create_directories(a);
  std::filesystem::create_directories(b);
  // The data disk in drive B: the program's files are looked for there.
  startMachine("vga", a.string(), b.string());
  machine->files.setCurrentDirectory(a);
  readCommandLine("");
  EXPECT_EQ(programPaths.programPath, "B:\\");
  EXPECT_EQ(programPaths.picturePath, "B:\\");
  // The data disk in drive A.
  writeFile(a / "VESPRA.DB", "x");
  startMachine("vga", a.string(), b.string());
  machine->files.setCurrentDirectory(a);
  readCommandLine("");
  EXPECT_EQ(programPaths.programPath, "A:\\");
}

TEST_F(StartupTest, TitleLines) {
  startMachine("vga");
  plat->textMode();
  showTitle();
  EXPECT_EQ(rowText(1), "    Stellaro Sky Plot" + std::string(37, ' ') + "Version 3.000.007     ");
  EXPECT_EQ(foregroundAt(1, 1), 1);
  EXPECT_EQ(backgroundAt(1, 79), 7);
  EXPECT_EQ(rowText(2), std::string(80, ' '));
  // The notice lines fill 69 and 44 columns between their margins.
  const std::string notice = rowText(3), warranty = rowText(4);
  EXPECT_EQ(notice.substr(0, 5), "     ");
  EXPECT_NE(notice[5], ' ');
  EXPECT_NE(notice[73], ' ');
  EXPECT_EQ(notice.substr(74), "      ");
  EXPECT_EQ(warranty.substr(0, 17), std::string(17, ' '));
  EXPECT_NE(warranty[17], ' ');
  EXPECT_NE(warranty[60], ' ');
  EXPECT_EQ(warranty.substr(61), std::string(19, ' '));
  EXPECT_EQ(foregroundAt(3, 1), 3);
  EXPECT_EQ(backgroundAt(4, 79), 1);

  // A Hercules screen keeps its own colours.
  startMachine("herc");
  viewState.configuredMode = 3;
  plat->textMode();
  showTitle();
  EXPECT_EQ(textAt(1, 5, 17), "Stellaro Sky Plot");
  EXPECT_EQ(foregroundAt(1, 5), 7);
}

}  // namespace
}  // namespace vespra::testing
