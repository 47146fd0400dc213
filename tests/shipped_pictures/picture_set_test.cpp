// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped pictures: what the tool makes from the installed packages is what is
// committed; every picture is a GIF87a of the gallery's size with a description the
// gallery can show whole; and every name is what the gallery looks for when the cursor is
// on that object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

#include "tests/data/datafiles.h"
#include "vespra/console/names.h"
#include "vespra/diskio/gallery/gallery.h"
#include "vespra/startup/designation.h"

namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(STELLARO_DATA_DIR) / "pictures";

std::vector<std::string> filesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> pictureNames() {
  std::vector<std::string> names;
  for (const std::string& f : filesIn(kPictures))
    if (f.size() > 4 && f.substr(f.size() - 4) == ".GIF") names.push_back(f.substr(0, f.size() - 4));
  return names;
}

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " > /dev/null 2>&1").c_str()) == 0;
}

TEST(PictureSet, TheToolMakesTheCommittedFilesByteForByte) {
  for (const char* program : {"xplanet", "pngtopam", "pnmcolormap", "pamtogif"})
    if (!onPath(program)) GTEST_SKIP() << "source package missing: " << program;
  for (const char* source : {"/usr/share/stellarium/textures/moon.png", "/usr/share/stellarium/nebulae/default/n2903oleg.png",
                             "/usr/share/games/endless-sky/images/planet/jupiter.png"})
    if (!fs::exists(source)) GTEST_SKIP() << "source package missing: " << source;
  const fs::path out = fs::temp_directory_path() / ("mkpictures-test-" + std::to_string(::getpid()));
  fs::remove_all(out);
  ASSERT_EQ(std::system(("\"" MKPICTURES "\" \"" + out.string() + "\" \"" MKPICTURE "\"").c_str()), 0);
  EXPECT_EQ(filesIn(out), filesIn(kPictures));
  for (const std::string& file : filesIn(kPictures)) {
    SCOPED_TRACE(file);
    const std::string made = datatest::readFile((out / file).string());
    ASSERT_FALSE(made.empty());
    EXPECT_TRUE(made == datatest::readFile((kPictures / file).string()));
  }
  fs::remove_all(out);
}

TEST(PictureSet, HoldsTheSolarSystemAndTheBrightDeepSkyObjects) {
  const auto names = pictureNames();
  EXPECT_GE(names.size(), 24u);
  for (const char* wanted : {"SUN", "MOON", "MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE",
                             "PLUTO"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
  const auto deepSky = std::count_if(names.begin(), names.end(), [](const std::string& n) {
    return (n.rfind("M", 0) == 0 && n != "MARS" && n != "MERCURY" && n != "MOON") || n.rfind("NGC", 0) == 0;
  });
  EXPECT_GE(deepSky, 12);
}

TEST(PictureSet, EveryPictureIsAGif87aTheViewerFillsTheScreenWith) {
  for (const std::string& name : pictureNames()) {
    SCOPED_TRACE(name);
    const std::string gif = datatest::readFile((kPictures / (name + ".GIF")).string());
    ASSERT_GT(gif.size(), 13u + 3 * 256);
    auto byte = [&](size_t i) { return uint8_t(gif[i]); };
    EXPECT_EQ(gif.substr(0, 6), "GIF87a");
    EXPECT_EQ(byte(6) | byte(7) << 8, 320);   // a 4:3 screen of square pixels
    EXPECT_EQ(byte(8) | byte(9) << 8, 240);
    EXPECT_TRUE(byte(10) & 0x80);             // a global colour table, of at most 256
    EXPECT_EQ(byte(11), 0);                   // the background is colour 0, and it is black
    EXPECT_EQ(gif.substr(13, 3), std::string(3, '\0'));
    EXPECT_EQ(gif.back(), ';');
  }
}

TEST(PictureSet, EveryPictureHasADescriptionTheGalleryShowsWhole) {
  const std::string credits = datatest::readFile((kPictures / "CREDITS").string());
  for (const std::string& name : pictureNames()) {
    SCOPED_TRACE(name);
    const std::string text = datatest::readFile((kPictures / (name + ".TXT")).string());
    ASSERT_FALSE(text.empty());
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find("\r\n", at);
      ASSERT_NE(end, std::string::npos) << "the last line ends without CR LF";
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    EXPECT_LE(lines.size(), 24u);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0], "");
    EXPECT_NE(lines[0][0], ' ');   // a heading
    for (const std::string& line : lines) {
      EXPECT_LE(line.size(), 79u) << line;
      for (char c : line) EXPECT_TRUE(c >= 32 && c < 127) << line;
    }
    EXPECT_NE(credits.find(name + ".GIF"), std::string::npos);
  }
  for (const std::string& file : filesIn(kPictures)) {   // nothing without its picture
    if (file.size() > 4 && file.substr(file.size() - 4) == ".TXT") {
      EXPECT_TRUE(fs::exists(kPictures / (file.substr(0, file.size() - 4) + ".GIF"))) << file;
    }
  }
}

// The chart hands the gallery the object's name: a body's name, or a designation padded
// to 10 characters with the constellation after it. Each picture must be the target of
// one such name.
TEST(PictureSet, EveryNameIsTheTargetOfAnObjectOfTheCatalog) {
  std::set<std::string> targets;
  vespra::loadNameTables();
  for (const std::string& body : vespra::nameTables().bodyNames)
    if (!body.empty()) targets.insert(vespra::pictureTarget(body));
  const auto entries = datatest::readCatalog(datatest::readFile(std::string(STELLARO_DATA_DIR) + "/VESPRA.DB"));
  ASSERT_GT(entries.size(), 1000u);
  for (const auto& e : entries) {
    const vespra::DesignationText d = vespra::formatDesignationCode(e.designation);
    if (d.kind < 5 || d.kind > 8) continue;
    std::string name = d.text;
    name.resize(std::max<size_t>(name.size(), 10), ' ');
    targets.insert(vespra::pictureTarget(name + d.constellation));
  }
  for (const std::string& name : pictureNames()) EXPECT_TRUE(targets.count(name)) << name;
}

}  // namespace
