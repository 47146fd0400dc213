// SPDX-License-Identifier: GPL-3.0-or-later
// GIF89a files, written by giflib's encoder and read back by giflib's decoder as the
// reference: the first image as a GIF87a reader shows it (extension blocks read, a local
// table taken, the transparent colour shown as the background), the images after it with
// their places, tables and graphic controls; and the ways such a file can be short.
#include <gtest/gtest.h>

#include <random>

#include "gif_support.h"
#include "piktor/gif/frames.h"

namespace piktor::test {
namespace {

std::vector<uint32_t> palette(int colours, int seed) {
  std::vector<uint32_t> p;
  for (int i = 0; i < colours; ++i)
    p.push_back(uint32_t((i * 37 + seed) % 256) << 16 | uint32_t((i * 101 + 3 * seed) % 256) << 8 | uint32_t((255 - i + seed) % 256));
  return p;
}

ImageSpec image(int left, int top, int width, int height, int colours, int seed) {
  ImageSpec im;
  im.left = left;
  im.top = top;
  im.width = width;
  im.height = height;
  std::mt19937 rng{uint32_t(seed)};
  im.pixels.resize(size_t(width) * height);
  for (auto& v : im.pixels) v = uint8_t(rng() % uint32_t(colours));
  return im;
}

// The picture read as the viewer reads it, then its later images one by one.
struct Read {
  Decoded first;
  std::vector<FrameImage> later;
};

Read readAll(const std::filesystem::path& path) {
  Read r;
  const std::vector<uint8_t> bytes = readFile(path);
  GifPicture pic;
  RecordingClient client(r.first);
  openPicture(pic, "TEST.GIF", std::make_unique<MemorySource>(bytes.data(), bytes.size()), 0, &client);
  r.first.end = decodePicture(pic, client, false);
  r.first.header = pic.header;
  FrameImage f;
  if (skipImageData(pic))
    while (readFrame(pic, f, 4096)) r.later.push_back(f);
  closePicture(pic, &client);
  return r;
}

TEST(Gif89a, TheFirstImageAsGiflibDecodesIt) {
  const auto dir = scratchFolder("gif89a-first");
  const struct {
    const char* what;
    std::vector<uint32_t> global;
    ImageSpec first;
  } cases[] = {
      {"a plain image", palette(16, 1), image(0, 0, 37, 21, 16, 1)},
      {"after a comment and a looping block", palette(256, 2),
       [] { ImageSpec i = image(0, 0, 64, 40, 256, 2); i.comment = "made for the test"; i.loopBlock = true; return i; }()},
      {"with a transparent colour", palette(4, 3),
       [] { ImageSpec i = image(0, 0, 30, 30, 4, 3); i.control = true; i.transparent = 2; i.delay = 50; return i; }()},
      {"with a table of its own", palette(2, 4),
       [] { ImageSpec i = image(0, 0, 50, 9, 32, 4); i.palette = palette(32, 9); return i; }()},
      {"with a table of its own and none global", {},
       [] { ImageSpec i = image(3, 2, 17, 33, 8, 5); i.palette = palette(8, 7); i.interlaced = true; return i; }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir / "first.gif";
    writeGif89(path, 60, 40, c.global, 1, {c.first});
    const std::vector<ReferenceImage> ref = giflibImages(path);
    ASSERT_EQ(ref.size(), 1u);
    const Read ours = readAll(path);
    EXPECT_EQ(ours.first.printed, "");
    EXPECT_EQ(ours.first.end, c.first.interlaced ? DecodeEnd::PassesDone : DecodeEnd::EndCode);
    ASSERT_EQ(ours.first.width, ref[0].width);
    ASSERT_EQ(ours.first.height, ref[0].height);
    EXPECT_EQ(ours.first.header.imageLeft, ref[0].left);
    EXPECT_EQ(ours.first.header.imageTop, ref[0].top);
    // Transparent pixels show the background colour; the rest are giflib's indices.
    std::vector<uint8_t> expected = ref[0].pixels;
    for (auto& v : expected)
      if (ref[0].transparent >= 0 && v == ref[0].transparent) v = 1;
    EXPECT_TRUE(ours.first.pixels == expected);
    EXPECT_EQ(ref[0].transparent >= 0, ours.first.pixels != ref[0].pixels);
    // The colours the display is set up with: the image's own table where it has one.
    std::vector<uint32_t> table = c.first.palette.empty() ? c.global : c.first.palette;
    for (size_t i = 0; i < table.size(); ++i) {
      EXPECT_EQ(ours.first.colours[i].red, uint8_t(table[i] >> 16)) << i;
      EXPECT_EQ(ours.first.colours[i].blue, uint8_t(table[i])) << i;
    }
    EXPECT_EQ(ours.first.header.colourCount, table.size());
    EXPECT_TRUE(ours.later.empty());
  }
}

TEST(Gif89a, TheImagesAfterTheFirstAsGiflibDecodesThem) {
  const auto dir = scratchFolder("gif89a-later");
  const auto path = dir / "later.gif";
  std::vector<ImageSpec> images;
  images.push_back(image(0, 0, 80, 60, 16, 11));
  images[0].control = true;
  images[0].delay = 20;
  // Smaller images elsewhere on the screen, with every disposal, transparency, own tables,
  // an interlaced one, and one whose place runs past the logical screen.
  images.push_back(image(10, 5, 20, 15, 16, 12));
  images.back().control = true;
  images.back().disposal = 2;
  images.back().delay = 7;
  images.back().transparent = 0;
  images.push_back(image(40, 30, 33, 29, 64, 13));
  images.back().palette = palette(64, 5);
  images.back().control = true;
  images.back().disposal = 3;
  images.back().delay = 0;
  images.push_back(image(0, 17, 80, 11, 16, 14));
  images.back().interlaced = true;
  images.back().comment = "between the images";
  images.push_back(image(70, 50, 30, 30, 16, 15));
  images.back().control = true;
  images.back().disposal = 1;
  images.back().delay = 300;
  writeGif89(path, 80, 60, palette(16, 1), 0, images);
  const std::vector<ReferenceImage> ref = giflibImages(path);
  ASSERT_EQ(ref.size(), images.size());
  const Read ours = readAll(path);
  EXPECT_EQ(ours.first.printed, "");
  ASSERT_EQ(ours.later.size(), images.size() - 1);
  for (size_t k = 1; k < ref.size(); ++k) {
    SCOPED_TRACE("image " + std::to_string(k));
    const FrameImage& f = ours.later[k - 1];
    const ReferenceImage& r = ref[k];
    EXPECT_EQ(f.left, r.left);
    EXPECT_EQ(f.top, r.top);
    EXPECT_EQ(f.width, r.width);
    EXPECT_EQ(f.height, r.height);
    EXPECT_EQ(f.rows, r.height);
    EXPECT_TRUE(f.pixels == r.pixels);
    EXPECT_EQ(std::count(f.rowDone.begin(), f.rowDone.end(), 1), r.height);
    EXPECT_EQ(f.hasLocalMap, !r.localColours.empty());
    for (size_t i = 0; i < r.localColours.size(); ++i) {
      EXPECT_EQ(f.localMap[i].red, r.localColours[i].Red) << i;
      EXPECT_EQ(f.localMap[i].green, r.localColours[i].Green) << i;
      EXPECT_EQ(f.localMap[i].blue, r.localColours[i].Blue) << i;
    }
    EXPECT_EQ(f.control.disposal, r.control ? r.disposal : 0);
    EXPECT_EQ(f.control.delay, r.control ? r.delay : 0);
    EXPECT_EQ(f.control.transparent, r.control ? r.transparent : -1);
  }
}

// Short and odd files: each ends where it can, with at most the one report the GIF87a
// reader makes for a file cut short.
TEST(Gif89a, ShortAndOddFiles) {
  const auto dir = scratchFolder("gif89a-odd");
  const auto path = dir / "odd.gif";
  std::vector<ImageSpec> two = {image(0, 0, 20, 10, 4, 1), image(5, 5, 10, 5, 4, 2)};
  two[0].comment = "a comment of some length, to be cut inside";
  writeGif89(path, 20, 10, palette(4, 1), 0, two);
  const std::vector<uint8_t> whole = readFile(path);
  const size_t afterScreen = 13 + 12, inComment = afterScreen + 10;

  // Cut inside the comment before the image: the report, once, and no picture.
  Decoded cut = decodeBytes(std::vector<uint8_t>(whole.begin(), whole.begin() + long(inComment)));
  EXPECT_EQ(cut.end, DecodeEnd::EndOfFile);
  EXPECT_EQ(cut.endOfFileReports, 1);
  EXPECT_EQ(cut.width, 0);

  // A file of no image at all ends at its trailer, quietly.
  std::vector<uint8_t> empty(whole.begin(), whole.begin() + long(afterScreen));
  empty.push_back(0x3B);
  Decoded none = decodeBytes(empty);
  EXPECT_EQ(none.end, DecodeEnd::NoImage);
  EXPECT_EQ(none.printed, "");

  // Cut inside the second image: the first is whole, the second is not offered.
  const auto cutPath = dir / "cut.gif";
  writeFile(cutPath, std::vector<uint8_t>(whole.begin(), whole.end() - 6));
  Read r = readAll(cutPath);
  EXPECT_EQ(r.first.end, DecodeEnd::EndCode);
  EXPECT_EQ(r.first.printed, "");
  EXPECT_TRUE(r.later.empty());

  // Anything after the first image that is no block ends the file's images.
  writeGif89(path, 20, 10, palette(4, 1), 0, {two[0]});
  std::vector<uint8_t> junk = readFile(path);
  junk.back() = 'X';   // in place of the trailer
  const std::vector<uint8_t> more = readFile(path);
  junk.insert(junk.end(), more.begin() + long(afterScreen), more.end());
  const auto junkPath = dir / "junk.gif";
  writeFile(junkPath, junk);
  r = readAll(junkPath);
  EXPECT_EQ(r.first.end, DecodeEnd::EndCode);
  EXPECT_TRUE(r.later.empty());
}

}  // namespace
}  // namespace piktor::test
