// SPDX-License-Identifier: GPL-3.0-or-later
// The piktor program end to end in the headless presenter: the slide show VESPRA starts,
// and menu mode with typed picture lists, checked through the presenter's snapshots.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "gif_support.h"

namespace piktor::test {
namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
};

// A snapshot PNG read back through ImageMagick as a binary PPM.
Image readShot(const std::filesystem::path& png) {
  auto ppm = png;
  ppm.replace_extension(".ppm");
  run(std::string(CONVERT) + " " + png.string() + " ppm:" + ppm.string());
  auto bytes = readFile(ppm);
  Image im;
  std::istringstream header(std::string(bytes.begin(), bytes.begin() + long(std::min<size_t>(bytes.size(), 64))));
  std::string magic;
  int maxval = 0;
  header >> magic >> im.width >> im.height >> maxval;
  size_t pos = size_t(header.tellg()) + 1;
  for (size_t i = pos; i + 2 < bytes.size() + 0 && im.rgb.size() < size_t(im.width) * im.height; i += 3)
    im.rgb.push_back(uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2]);
  return im;
}

std::string readText(const std::filesystem::path& p) {
  std::ifstream f(p);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

uint8_t to8(unsigned v6) { return uint8_t(v6 << 2 | v6 >> 4); }

// Runs piktor in dir with a key script; returns its exit status.
int runPiktor(const std::filesystem::path& dir, const std::string& args, const std::string& keys,
              const std::string& adapter = "vga") {
  writeFile(dir / "keys.txt", std::vector<uint8_t>(keys.begin(), keys.end()));
  std::string cmd = "cd " + dir.string() + " && PC_VIDEO=headless PC_EXTDRIVER=off PC_ADAPTER=" + adapter +
                    " PC_SHOTS=" + (dir / "shots").string() +
                    " PC_KEYS_FILE=" + (dir / "keys.txt").string() + " PC_CLOCK='2024-03-01 20:00:00' " + PIKTOR_BIN +
                    " " + args + " > " + (dir / "stdout.txt").string();
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PiktorEndToEnd, SlideShowAsVespraStartsIt) {
  auto dir = scratchFolder("e2e-jupiter");
  run(std::string(CONVERT) + " -size 320x200 -seed 42 plasma:orange-brown -colors 200 GIF87:" + (dir / "JUPITER.GIF").string());
  Reference ref = giflibDecode(dir / "JUPITER.GIF");
  ASSERT_TRUE(ref.ok);
  int status = runPiktor(dir, "-C -s3 -bn -m9 -B160 -t3000 JUPITER.GIF", "{WAIT 5}{SHOT jupiter}x{WAIT 1}");
  EXPECT_EQ(status, 0);
  Image shot = readShot(dir / "shots" / "jupiter.png");
  ASSERT_EQ(shot.width, 320);
  ASSERT_EQ(shot.height, 200);
  // Full screen, every colour brightened by 60 percent and capped, as the 6-bit DAC shows it.
  auto shown = [](GifColorType c) {
    auto ch = [](unsigned v) { return to8(std::min(255u, v * 160 / 100) / 4); };
    return uint32_t(ch(c.Red)) << 16 | uint32_t(ch(c.Green)) << 8 | ch(c.Blue);
  };
  for (int i = 0; i < 320 * 200; ++i) ASSERT_EQ(shot.rgb[size_t(i)], shown(ref.colours[ref.pixels[size_t(i)]])) << i;
  // Nothing was shown before a wait, so nothing went to the terminal either.
  EXPECT_EQ(readText(dir / "stdout.txt"), "");
}

TEST(PiktorEndToEnd, ErrorsBeforeAnyWaitGoToTheTerminal) {
  auto dir = scratchFolder("e2e-errors");
  struct {
    const char* args;
    int status;
    const char* printed;
  } table[] = {{"-C", 2, "No file specified"}, {"-C X.GIF", 3, "X.GIF - file(s) not found"}, {"-m13", 1, "13: should be 12 or less"}};
  for (auto& t : table) {
    EXPECT_EQ(runPiktor(dir, t.args, ""), t.status) << t.args;
    EXPECT_NE(readText(dir / "stdout.txt").find(t.printed), std::string::npos) << t.args;
  }
}

TEST(PiktorEndToEnd, MenuModeListsAndShowsTypedPictures) {
  auto dir = scratchFolder("e2e-menu");
  std::map<std::string, uint32_t> colourOf;
  for (int k = 1; k <= 12; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "P%02d.GIF", k);
    uint32_t c = uint32_t((k * 20) << 16 | (255 - k * 20) << 8 | (k * 40 % 256));
    std::vector<uint8_t> idx(16 * 16, 1);
    writeFile(dir / name, makePictureGif(16, 16, 1, {0, c}, idx));
    colourOf[std::string(name).substr(0, 3)] = c;
  }
  const std::string keys =
      "{SHOT dir}2{ENTER}{SHOT second}{WAIT 6}"
      "12-10{ENTER}{SHOT p12}{WAIT 4.5}{SHOT p11}{WAIT 4}{SHOT p10}{WAIT 6}{SHOT back}{ESC}{WAIT 1}";
  EXPECT_EQ(runPiktor(dir, "-m9 -t4 -bn", keys), 0);

  // The numbers of the listing, as the directory screen shows them.
  std::string listing = readText(dir / "shots" / "dir.txt");
  std::map<int, std::string> byNumber;
  std::regex entry(R"(\s*(\d+) (P\d\d)\s+GIF)");
  for (auto it = std::sregex_iterator(listing.begin(), listing.end(), entry); it != std::sregex_iterator(); ++it)
    byNumber[std::stoi((*it)[1])] = (*it)[2];
  ASSERT_EQ(byNumber.size(), 12u) << listing;
  EXPECT_NE(listing.find("M=Mode S=Scale D=Dir O=Options Q=Quit"), std::string::npos);

  auto colourShown = [](uint32_t c) {
    return uint32_t(to8((c >> 16 & 255) / 4)) << 16 | uint32_t(to8((c >> 8 & 255) / 4)) << 8 | to8((c & 255) / 4);
  };
  struct {
    const char* shot;
    int number;
  } shown[] = {{"second", 2}, {"p12", 12}, {"p11", 11}, {"p10", 10}};
  for (auto& s : shown) {
    Image im = readShot(dir / "shots" / (std::string(s.shot) + ".png"));
    ASSERT_EQ(im.width, 320) << s.shot;
    EXPECT_EQ(im.rgb[0], colourShown(colourOf[byNumber[s.number]])) << s.shot;
    EXPECT_EQ(im.rgb[size_t(15) * 320 + 15], colourShown(colourOf[byNumber[s.number]])) << s.shot;
  }
  EXPECT_NE(readText(dir / "shots" / "back.txt").find("File(s):"), std::string::npos);
}

TEST(PiktorEndToEnd, HerculesTextScreensAreClean) {
  // On a monochrome card the text screens come up in its own text mode: the options
  // dialogue on a fresh screen after the first key, the directory over no picture after one.
  auto dir = scratchFolder("e2e-herc");
  std::vector<uint8_t> idx(64 * 48, 1);
  writeFile(dir / "A.GIF", makePictureGif(64, 48, 1, {0, 0xFFFFFF}, idx));
  const std::string keys =
      "{SHOT dir}O{SHOT options}nn{ENTER}{ENTER}{ENTER}{SHOT back}1{ENTER}{SHOT picture}{WAIT 3}{SHOT after}{ESC}";
  ASSERT_EQ(runPiktor(dir, "-m3 -t1 -bn", keys, "herc"), 0);
  auto rows = [&](const char* shot) {
    std::vector<std::string> lines;
    std::istringstream in(readText(dir / "shots" / (std::string(shot) + ".txt")));
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    lines.resize(25);
    return lines;
  };
  const auto directory = rows("dir");
  EXPECT_EQ(directory[0], "                    PIKTOR - GIF87a picture viewer for Stellaro");
  EXPECT_EQ(directory[4], "  1 A        GIF");
  EXPECT_EQ(directory[22], "File(s):");
  EXPECT_EQ(directory[24], "HERC 720x348x2                            M=Mode S=Scale D=Dir O=Options Q=Quit");
  const auto options = rows("options");
  EXPECT_EQ(options[0], directory[0]);
  EXPECT_EQ(options[3], "Show details of each picture before displaying it ? : n");
  for (size_t r = 4; r < 25; ++r) EXPECT_EQ(options[r], "") << "options row " << r + 1;
  EXPECT_EQ(rows("back"), directory);
  EXPECT_EQ(rows("after"), directory);
  // The picture itself in Hercules graphics, white on black at the top left.
  Image picture = readShot(dir / "shots" / "picture.png");
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 348);
  EXPECT_NE(picture.rgb[size_t(10) * 720 + 10], 0u);
  EXPECT_EQ(picture.rgb[size_t(300) * 720 + 600], 0u);
}

}  // namespace
}  // namespace piktor::test

namespace piktor::test {
namespace {

// A GIF89a file of four images on a 40 x 30 screen, half a second each: red all over; a
// green square half of it transparent, then given back to the background; a yellow one
// from a table of its own, then put back as it was; a blue corner.
std::filesystem::path fourImages(const std::filesystem::path& dir) {
  const auto path = dir / "A.GIF";
  auto filled = [](int left, int top, int w, int h, uint8_t v) {
    ImageSpec im;
    im.left = left;
    im.top = top;
    im.width = w;
    im.height = h;
    im.pixels.assign(size_t(w) * h, v);
    im.control = true;
    im.delay = 50;
    return im;
  };
  std::vector<ImageSpec> images = {filled(0, 0, 40, 30, 1), filled(5, 5, 10, 10, 2), filled(20, 10, 10, 10, 1),
                                   filled(0, 0, 1, 1, 3)};
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) images[1].pixels[size_t(y) * 10 + x] = 0;
  images[1].transparent = 0;
  images[1].disposal = 2;
  images[2].palette = {0x000000, 0xFFFF00};
  images[2].disposal = 3;
  writeGif89(path, 40, 30, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF}, 0, images);
  return path;
}

constexpr uint32_t kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

// The screen at the places the images touch: the corner, the transparent and the green half
// of the square, the yellow square.
std::vector<uint32_t> touched(const Image& im) {
  auto at = [&](int x, int y) { return im.rgb[size_t(y) * size_t(im.width) + size_t(x)]; };
  return {at(0, 0), at(7, 7), at(12, 12), at(25, 15), at(39, 29)};
}

TEST(PiktorEndToEnd, AGif89aSlideShowPlaysItsImagesOnceWithTheirDelays) {
  auto dir = scratchFolder("e2e-gif89a-slides");
  fourImages(dir);
  EXPECT_EQ(runPiktor(dir, "-C -s1 -bn -m8 -t30 A.GIF",
                      "{WAIT 0.25}{SHOT a}{WAIT 0.5}{SHOT b}{WAIT 0.5}{SHOT c}{WAIT 0.5}{SHOT d}{WAIT 1}{SHOT e}"),
            0);
  const struct {
    const char* shot;
    std::vector<uint32_t> colours;
  } expected[] = {
      {"a", {kRed, kRed, kRed, kRed, kRed}},
      {"b", {kRed, kRed, kGreen, kRed, kRed}},         // the transparent half leaves the red
      {"c", {kRed, kBlack, kBlack, kYellow, kRed}},    // the square gone to the background
      {"d", {kBlue, kBlack, kBlack, kRed, kRed}},      // the yellow square put back as it was
  };
  for (const auto& e : expected) {
    Image im = readShot(dir / "shots" / (std::string(e.shot) + ".png"));
    ASSERT_EQ(im.width, 640) << e.shot;
    EXPECT_EQ(touched(im), e.colours) << e.shot;
  }
  // After the last image's wait the slide show went on: to its end, long before 30 s.
  EXPECT_FALSE(std::filesystem::exists(dir / "shots" / "e.png"));
}

TEST(PiktorEndToEnd, AGif89aInMenuModeGoesRoundUntilAKey) {
  auto dir = scratchFolder("e2e-gif89a-menu");
  fourImages(dir);
  EXPECT_EQ(runPiktor(dir, "-s1 -bn -m8 -t1",
                      "1{ENTER}{WAIT 1.75}{SHOT last}{WAIT 0.5}{SHOT again}{WAIT 5}{SHOT later}x{WAIT 0.5}{SHOT back}q"),
            0);
  EXPECT_EQ(touched(readShot(dir / "shots" / "last.png")), (std::vector<uint32_t>{kBlue, kBlack, kBlack, kRed, kRed}));
  // Round again from the first image, whose red covers everything.
  EXPECT_EQ(touched(readShot(dir / "shots" / "again.png")), (std::vector<uint32_t>{kRed, kRed, kRed, kRed, kRed}));
  // Long after the display time the images still go round; a key ends them.
  EXPECT_EQ(readShot(dir / "shots" / "later.png").width, 640);
  EXPECT_NE(readText(dir / "shots" / "back.txt").find("File(s):"), std::string::npos);
}

}  // namespace
}  // namespace piktor::test
