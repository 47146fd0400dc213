// SPDX-License-Identifier: GPL-3.0-or-later
// Every shipped picture in every display mode the viewer offers, as the gallery starts it
// (full screen, from the PICTURES folder of the data folder): the viewer draws it, and
// what the screen shows follows the picture, judged against giflib's reading of the file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "gif_support.h"
#include "pc/machine.h"
#include "piktor/browse/viewer.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> shippedPictures() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(fs::path(STELLARO_DATA_DIR) / "pictures"))
    if (e.path().extension() == ".GIF") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

double luminance(uint32_t rgb) {
  return 0.299 * (rgb >> 16 & 255) + 0.587 * (rgb >> 8 & 255) + 0.114 * (rgb & 255);
}

// Pearson correlation of two equally long series; 0 when either is flat.
double correlation(const std::vector<double>& a, const std::vector<double>& b) {
  double ma = 0, mb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ma += a[i];
    mb += b[i];
  }
  ma /= double(a.size());
  mb /= double(b.size());
  double sab = 0, saa = 0, sbb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

struct Shown {
  int exitCode = -1;
  int biosMode = -1;
  pc::Frame frame;
  std::string label;
  int colours = 0;
};

// The viewer in slide-show mode on a fresh PC, keeping the picture's screen at the end.
Shown show(const std::string& name, int entry, const char* adapter) {
  pc::Environment env;
  env.adapter = adapter;
  env.data = STELLARO_DATA_DIR;
  pc::Machine m(env);
  m.files.setDataFolder(STELLARO_DATA_DIR);
  m.files.setCurrentDirectory(fs::temp_directory_path());
  Shown s;
  piktor::Viewer v(m);
  s.exitCode = v.run("-C -L -s3 -bn -t0 -m" + std::to_string(entry) + " PICTURES\\" + name + ".GIF");
  s.biosMode = m.display.mode();
  s.frame = m.display.scanOut();
  s.label = v.table.entries[size_t(entry)].label;
  s.colours = v.table.entries[size_t(entry)].colours;
  return s;
}

// Which picture pixel full-screen scaling puts at each screen position along one axis
// (-1: none), as the viewer scales: whole percentages, a 16.16 step across a row, and of
// the picture rows that fall on one screen row the last.
std::vector<int> sourceOf(int pictureSize, int screenSize, bool rows) {
  const int scale = 100 * screenSize / pictureSize;
  std::vector<int> at(size_t(screenSize), -1);
  const int last = std::min(screenSize - 1, pictureSize * scale / 100 - 1);
  if (!rows) {
    const int step = 6553600 / scale;
    for (int k = 0; k <= last; ++k) at[size_t(k)] = scale == 100 ? k : int(int64_t(k) * step >> 16);
    return at;
  }
  for (int r = 0; r < pictureSize; ++r) {
    const int first = r * scale / 100, next = (r + 1) * scale / 100;
    for (int y = first; y < std::max(next, first + (scale >= 100 ? 0 : 1)) && y <= last; ++y)
      if (scale >= 100 || first != next) at[size_t(y)] = r;
  }
  return at;
}

// How far the screen follows the picture: the correlation of the brightness of every
// screen pixel the picture covers with that of the picture pixel scaled onto it.
double likeness(const piktor::test::Reference& picture, const pc::Frame& frame) {
  const auto column = sourceOf(picture.width, frame.width, false);
  const auto row = sourceOf(picture.height, frame.height, true);
  std::vector<double> source, screen;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const int px = column[size_t(x)], py = row[size_t(y)];
      if (px < 0 || py < 0) continue;
      const GifColorType c = picture.colours[picture.pixels[size_t(py) * size_t(picture.width) + size_t(px)]];
      source.push_back(luminance(uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue));
      screen.push_back(luminance(frame.rgb[size_t(y) * size_t(frame.width) + size_t(x)]));
    }
  }
  return correlation(source, screen);
}

TEST(ShippedPictures, TheViewerShowsEachInEveryDisplayMode) {
  const auto names = shippedPictures();
  ASSERT_GE(names.size(), 24u);
  // The modes of the table: on the VGA with its extended-mode driver every entry but the
  // Hercules one, which needs a Hercules card.
  pc::Environment env;
  pc::Machine probe(env);
  piktor::Viewer table(probe);
  ASSERT_EQ(table.run("-m99"), 1);   // builds the table, refuses the mode
  const int entries = table.table.modeCount;
  ASSERT_GE(entries, 15);            // 11 fixed, 3 extended, the user's own

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const auto picture = piktor::test::giflibDecode(fs::path(STELLARO_DATA_DIR) / "pictures" / (name + ".GIF"));
    ASSERT_TRUE(picture.ok);
    for (int entry = 1; entry <= entries; ++entry) {
      const bool hercules = entry == 3;
      const Shown s = show(name, entry, hercules ? "herc" : "vga");
      SCOPED_TRACE(s.label + " " + std::to_string(s.frame.width) + "x" + std::to_string(s.frame.height) +
                   "x" + std::to_string(s.colours));
      EXPECT_EQ(s.exitCode, 0);
      EXPECT_EQ(s.biosMode, table.table.entries[size_t(entry)].biosMode);
      ASSERT_EQ(s.frame.width, table.table.entries[size_t(entry)].columns);
      ASSERT_EQ(s.frame.height, table.table.entries[size_t(entry)].rows);
      // 256 colours show the picture as it is (through the 6-bit colour registers); 16
      // colours keep its shading coarsely, two and four little more than what is bright.
      // A blank, misplaced or wrongly scaled picture scores near 0.
      const double least = s.colours <= 4 ? 0.6 : s.colours <= 16 ? 0.7 : 0.98;
      EXPECT_GT(likeness(picture, s.frame), least);
    }
  }
}

}  // namespace
