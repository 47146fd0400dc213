// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder against giflib on files made by three independent encoders, and the
// reader's behaviour on refused, cut and malformed files.
#include <gtest/gtest.h>

#include <random>

#include "gif_reference.h"
#include "gif_support.h"

namespace piktor::test {
namespace {

enum class Pattern { Noise, Runs, Single };
enum class Encoder { ImageMagick, Netpbm, Giflib };

struct Case {
  Encoder encoder;
  int bits;
  bool interlaced;
  int width, height;
  Pattern pattern;
};

std::string describe(const Case& c) {
  const char* enc[] = {"magick", "netpbm", "giflib"};
  const char* pat[] = {"noise", "runs", "single"};
  return std::string(enc[int(c.encoder)]) + "_" + std::to_string(c.bits) + "bit_" +
         (c.interlaced ? "interlaced_" : "") + std::to_string(c.width) + "x" +
         std::to_string(c.height) + "_" + pat[int(c.pattern)];
}

void PrintTo(const Case& c, std::ostream* os) { *os << describe(c); }

std::vector<uint8_t> makeIndices(const Case& c) {
  std::mt19937 rng(uint32_t(c.width * 7919 + c.height * 31 + c.bits));
  const int colours = 1 << c.bits;
  std::vector<uint8_t> idx(size_t(c.width) * c.height);
  switch (c.pattern) {
    case Pattern::Noise:
      for (auto& v : idx) v = uint8_t(rng() % colours);
      break;
    case Pattern::Runs: {
      size_t i = 0;
      while (i < idx.size()) {
        size_t run = 1 + rng() % 3000;
        uint8_t v = uint8_t(rng() % colours);
        for (size_t k = 0; k < run && i < idx.size(); ++k) idx[i++] = v;
      }
      break;
    }
    case Pattern::Single:
      break;
  }
  // Every colour appears at least once so that the encoders keep the table size.
  if (c.pattern != Pattern::Single)
    for (int v = 0; v < colours && size_t(v) < idx.size(); ++v) idx[idx.size() - 1 - v] = uint8_t(v);
  return idx;
}

std::vector<uint32_t> makePalette(int bits) {
  std::vector<uint32_t> p;
  for (int i = 0; i < (1 << bits); ++i)
    p.push_back(uint32_t((i * 37 % 256) << 16 | (i * 101 % 256) << 8 | (255 - i)));
  return p;
}

std::filesystem::path encode(const Case& c, const std::filesystem::path& dir) {
  auto ppm = dir / (describe(c) + ".ppm");
  auto gif = dir / (describe(c) + ".gif");
  auto idx = makeIndices(c);
  writePpm(ppm, c.width, c.height, idx, makePalette(c.bits));
  switch (c.encoder) {
    case Encoder::ImageMagick:
      run(std::string(CONVERT) + " " + ppm.string() + (c.interlaced ? " -interlace GIF" : "") +
          " GIF87:" + gif.string());
      break;
    case Encoder::Netpbm:
      run(std::string(PAMTOGIF) + (c.interlaced ? " -interlace " : " ") + ppm.string() + " > " +
          gif.string());
      break;
    case Encoder::Giflib: {
      auto rgb = dir / (describe(c) + ".rgb");
      auto bytes = readFile(ppm);
      // The PPM header is three lines; the rest is the raw RGB that gif2rgb reads.
      size_t pos = 0;
      for (int lines = 0; lines < 3; ++pos)
        if (bytes[pos] == '\n') ++lines;
      writeFile(rgb, std::vector<uint8_t>(bytes.begin() + long(pos), bytes.end()));
      run(std::string(GIF2RGB) + " -1 -c " + std::to_string(c.bits) + " -s " +
          std::to_string(c.width) + " " + std::to_string(c.height) + " " + rgb.string() + " > " +
          gif.string());
      break;
    }
  }
  return gif;
}

std::vector<Case> cases() {
  std::vector<Case> all;
  const int sizes[][2] = {{1, 1}, {2, 2}, {3, 3}, {7, 4}, {5, 10}, {64, 17}, {333, 41}, {640, 480},
                          {4096, 3}};
  for (Encoder e : {Encoder::ImageMagick, Encoder::Netpbm, Encoder::Giflib})
    for (int bits : {1, 2, 4, 8})
      for (bool inter : {false, true}) {
        if (e == Encoder::Giflib && inter) continue;   // gif2rgb writes no interlaced files
        for (auto& s : sizes) {
          if (s[0] * s[1] < (1 << bits)) continue;    // too small to hold every colour
          all.push_back({e, bits, inter, s[0], s[1], Pattern::Noise});
        }
        all.push_back({e, bits, inter, 900, 300, Pattern::Runs});
      }
  // Strings far longer than a thousand pixels: a large picture of one colour.
  for (Encoder e : {Encoder::ImageMagick, Encoder::Netpbm})
    for (bool inter : {false, true}) all.push_back({e, 1, inter, 1200, 1100, Pattern::Single});
  return all;
}

class AgainstGiflib : public ::testing::TestWithParam<Case> {};

TEST_P(AgainstGiflib, SameIndicesAndColourTable) {
  const Case& c = GetParam();
  static const auto dir = scratchFolder("encoders");
  auto gif = encode(c, dir);
  Reference ref = giflibDecode(gif);
  ASSERT_TRUE(ref.ok) << "giflib cannot read " << gif;
  Decoded ours = decodeFile(gif);
  EXPECT_EQ(ours.printed, "");
  EXPECT_EQ(ours.endOfFileReports, 0);
  ASSERT_EQ(ours.width, ref.width);
  ASSERT_EQ(ours.height, ref.height);
  EXPECT_TRUE(ours.pixels == ref.pixels) << "pixels differ";
  EXPECT_EQ(ours.rowOrder.size(), size_t(ref.height));
  ASSERT_GE(ref.colours.size(), size_t(ours.header.colourCount));
  for (unsigned i = 0; i < ours.header.colourCount; ++i) {
    EXPECT_EQ(ours.colours[i].red, ref.colours[i].Red) << i;
    EXPECT_EQ(ours.colours[i].green, ref.colours[i].Green) << i;
    EXPECT_EQ(ours.colours[i].blue, ref.colours[i].Blue) << i;
  }
  std::filesystem::remove(gif);
}

INSTANTIATE_TEST_SUITE_P(Encoders, AgainstGiflib, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return describe(info.param); });

// ---- hand-made streams (minimum code size 2: clear 4, end 5, first free 6)

TEST(GifHeader, RefusesOtherSignatures) {
  for (const char* sig : {"gif87a", "gif89a", "GIF87b", "GIF89b", "GIF90a", "PNG\x0d\x0a\x1a"}) {
    auto bytes = makeGif(2, 1, 2, 2, packCodes({{4, 3}, {0, 3}, {1, 3}, {5, 3}}), false, sig);
    Decoded d = decodeBytes(bytes);
    EXPECT_EQ(d.end, DecodeEnd::NotGif) << sig;
    EXPECT_EQ(d.printed, " Error: File not in GIF format\r\n") << sig;
  }
}

TEST(GifHeader, WidthLimits) {
  struct {
    int width;
    DecodeEnd end;
    const char* printed;
  } table[] = {{0, DecodeEnd::BadWidth, "Internal Error-contact author\r\n"},
               {4097, DecodeEnd::BadWidth, "Internal Error-contact author\r\n"},
               {65535, DecodeEnd::BadWidth, "Internal Error-contact author\r\n"},
               {4096, DecodeEnd::EndCode, ""}};
  for (auto& t : table) {
    auto bytes = makeGif(t.width, 1, 2, 2, packCodes({{4, 3}, {0, 3}, {5, 3}}));
    Decoded d = decodeBytes(bytes);
    EXPECT_EQ(d.end, t.end) << t.width;
    EXPECT_EQ(d.printed, t.printed) << t.width;
  }
}

TEST(GifHeader, FlagsByteF7) {
  auto bytes = makeGif(2, 1, 8, 8, packCodes({{256, 9}, {1, 9}, {2, 9}, {257, 9}}));
  Decoded d = decodeBytes(bytes);
  EXPECT_EQ(d.header.colourResolution, 8);
  EXPECT_EQ(d.header.bitsPerPixel, 8);
  EXPECT_EQ(d.header.colourCount, 256);
  EXPECT_EQ(d.header.colourMask, 255);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{1, 2}));
}

TEST(GifHeader, DetailsScreen) {
  auto bytes = makeGif(320, 200, 8, 8, packCodes({{256, 9}, {257, 9}}));
  Decoded d = decodeBytes(bytes, true);
  EXPECT_EQ(d.detailsScreens, 1);
  EXPECT_EQ(d.printed,
            "\r\n\r\nFile: TEST.GIF\r\n\r\n\r\n Raster Size = 320 x 200          Colormap = Present"
            "    Resolution = 8\r\n  Bits/Pixel = 8             No. of Colors = 256        "
            "Background = 0\r\nPicture Size = 320 x 200       Left Margin = 0          Top Margin = 0"
            "\r\n   Non-Interlaced\r\n\r\nPress return to continue");
}

TEST(GifStream, CodeEqualToNextFreeRepeatsTheLastString) {
  // A run of 7 pixels of colour 1: 1, 6 (= 1 1, defined as it is used), 7 (= 1 1 1), 1.
  auto bytes = makeGif(7, 1, 2, 2, packCodes({{4, 3}, {1, 3}, {6, 3}, {7, 3}, {1, 4}, {5, 4}}));
  Decoded d = decodeBytes(bytes);
  EXPECT_EQ(d.end, DecodeEnd::EndCode);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>(7, 1)));
}

TEST(GifStream, ClearInTheMiddleResetsCodeWidth) {
  // Codes widen from 3 to 4 bits after entry 7; a clear goes back to 3 bits.
  auto bytes = makeGif(6, 1, 2, 2,
                       packCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {4, 4}, {3, 3}, {3, 3}, {2, 3}, {5, 4}}));
  Decoded d = decodeBytes(bytes);
  EXPECT_EQ(d.end, DecodeEnd::EndCode);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{0, 1, 2, 3, 3, 2}));
}

TEST(GifStream, ZeroLengthBlockEndsQuietly) {
  auto bytes = makeGif(3, 2, 2, 2, packCodes({{4, 3}, {1, 3}, {2, 3}, {3, 3}, {0, 4}}));
  Decoded d = decodeBytes(bytes);
  EXPECT_EQ(d.end, DecodeEnd::ZeroBlock);
  EXPECT_EQ(d.printed, "");
  EXPECT_EQ(d.rowOrder, (std::vector<uint16_t>{0}));
  EXPECT_EQ(std::vector<uint8_t>(d.pixels.begin(), d.pixels.begin() + 3), (std::vector<uint8_t>{1, 2, 3}));
}

TEST(GifStream, CutShortReportsOnceAndKeepsRows) {
  static const auto dir = scratchFolder("cut");
  Case c{Encoder::Netpbm, 8, false, 200, 100, Pattern::Noise};
  auto gif = encode(c, dir);
  Reference ref = giflibDecode(gif);
  auto bytes = readFile(gif);
  bytes.resize(bytes.size() / 2);
  Decoded d = decodeBytes(bytes);
  EXPECT_EQ(d.end, DecodeEnd::EndOfFile);
  EXPECT_EQ(d.endOfFileReports, 1);
  EXPECT_EQ(d.printed, "\aError: Unexpected End of file in file TEST.GIF. Press return\a");
  ASSERT_GT(d.rowOrder.size(), 10u);
  ASSERT_LT(d.rowOrder.size(), 100u);
  size_t drawn = d.rowOrder.size() * 200;
  EXPECT_TRUE(std::equal(d.pixels.begin(), d.pixels.begin() + long(drawn), ref.pixels.begin()));
}

TEST(GifStream, CutInsideTheHeaderReportsOnceAndDropsThePicture) {
  // Each read past the end used to report again (with two bells each), hundreds of times
  // for a cut colour table. Now the first short read reports and the picture is dropped.
  const auto whole = makeGif(2, 1, 1, 2, packCodes({{4, 3}, {5, 3}}));
  struct {
    size_t kept;
    const char* where;
    bool setUp;   // the display was already set up for the picture
  } table[] = {{0, "empty file", false},          {3, "inside the signature", false},
               {6, "after the signature", false}, {13, "before the colour table", false},
               {19, "before the separator", false}, {24, "inside the image descriptor", false},
               {29, "before the code size", true}};
  for (auto& t : table) {
    auto bytes = whole;
    bytes.resize(t.kept);
    Decoded d = decodeBytes(bytes);
    EXPECT_EQ(d.endOfFileReports, 1) << t.where;
    EXPECT_EQ(d.printed, "\aError: Unexpected End of file in file TEST.GIF. Press return\a") << t.where;
    EXPECT_EQ(d.end, DecodeEnd::EndOfFile) << t.where;
    EXPECT_EQ(d.width != 0, t.setUp) << t.where;
    EXPECT_TRUE(d.rowOrder.empty()) << t.where;
  }
}

TEST(GifStream, InterlacedRowOrder) {
  struct {
    int height;
    std::vector<uint16_t> order;
  } table[] = {{10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
               {1, {0}},
               {2, {0, 1}},
               {3, {0, 2, 1}},
               {5, {0, 4, 2, 1, 3}}};
  for (auto& t : table) {
    std::vector<std::pair<int, int>> codes{{4, 3}};
    // One pixel a row; entries fill up, so the width grows: emit plain roots only.
    int nextFree = 6, width = 3;
    for (int r = 0; r < t.height; ++r) {
      codes.push_back({r % 4, width});
      if (r > 0 && ++nextFree >= (1 << width) && width < 12) ++width;
    }
    codes.push_back({5, width});
    Decoded d = decodeBytes(makeGif(1, t.height, 2, 2, packCodes(codes), true));
    EXPECT_EQ(d.rowOrder, t.order) << t.height;
    EXPECT_EQ(d.end, DecodeEnd::PassesDone) << t.height;
  }
}

TEST(GifStream, AbortStopsAfterTheRow) {
  auto bytes = makeGif(1, 5, 2, 2, packCodes({{4, 3}, {0, 3}, {1, 3}, {2, 3}, {3, 4}, {0, 4}, {5, 4}}));
  Decoded d = decodeBytes(bytes, false, 2);
  EXPECT_EQ(d.end, DecodeEnd::Aborted);
  EXPECT_EQ(d.rowOrder, (std::vector<uint16_t>{0, 1}));
}

TEST(GifStream, NoiseDataStaysInBounds) {
  // Random image data: forward references, codes between the colours and the clear code,
  // chains through entries never defined. Each picture ends and yields only valid indices.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> data;
    for (int block = 0; block < 40; ++block) {
      data.push_back(255);
      for (int i = 0; i < 255; ++i) data.push_back(uint8_t(rng()));
    }
    data.push_back(0);
    const int bits = 1 + int(seed % 8);
    Decoded d = decodeBytes(makeGif(4096, 64, bits, std::max(2, bits), data));
    EXPECT_NE(d.end, DecodeEnd::EndOfFile) << seed;
    for (uint8_t v : d.pixels) ASSERT_LT(v, 1 << bits) << seed;
  }
}

TEST(GifStream, MinimumCodeSizeBeyondTwelveBitCodes) {
  for (int size : {12, 13, 255}) {
    auto bytes = makeGif(4, 1, 8, size, packCodes({{0, 8}}));
    Decoded d = decodeBytes(bytes);
    EXPECT_EQ(d.end, DecodeEnd::BadCodeSize) << size;
    EXPECT_TRUE(d.rowOrder.empty());
  }
  // 11 still works: 12-bit codes from the start.
  Decoded d = decodeBytes(makeGif(2, 1, 1, 11, packCodes({{2048, 12}, {1, 12}, {0, 12}, {2049, 12}})));
  EXPECT_EQ(d.end, DecodeEnd::EndCode);
  EXPECT_EQ(d.pixels, (std::vector<uint8_t>{1, 0}));
}

TEST(GifStream, PixelsGoThroughThePixelMap) {
  // The same real picture decoded with a scrambled map gives the mapped indices exactly.
  static const auto dir = scratchFolder("mapped");
  Case c{Encoder::ImageMagick, 8, true, 120, 37, Pattern::Noise};
  auto bytes = readFile(encode(c, dir));
  uint8_t map[256];
  for (int i = 0; i < 256; ++i) map[i] = uint8_t(i * 167 + 13);
  Decoded plain = decodeBytes(bytes);
  Decoded mapped = decodeBytes(bytes, false, -1, nullptr, map);
  ASSERT_EQ(plain.pixels.size(), mapped.pixels.size());
  for (size_t i = 0; i < plain.pixels.size(); ++i) ASSERT_EQ(mapped.pixels[i], map[plain.pixels[i]]) << i;
}

TEST(GifStream, CodesBelowTheClearCodeAreTheOnlyRoots) {
  // A 256-entry colour table with a minimum code size of 2: codes 6 to 255 are table
  // entries, not colours. The picture uses colours 0-3 in repeating bands, so entries well
  // inside that range come back often.
  static const auto dir = scratchFolder("smallcodes");
  const int w = 160, h = 90;
  std::vector<uint8_t> idx(size_t(w) * h);
  std::mt19937 rng(14);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) idx[size_t(y) * w + x] = uint8_t(((x / 7 + y / 5) % 4 + (rng() % 9 == 0)) % 4);
  auto bytes = makeGif(w, h, 8, 2, packCodes(lzwEncode(idx, 2)));
  auto gif = dir / "small-codes.gif";
  writeFile(gif, bytes);
  Reference ref = giflibDecode(gif);
  ASSERT_TRUE(ref.ok);
  EXPECT_TRUE(ref.pixels == idx) << "the test picture itself is wrong";
  Decoded ours = decodeBytes(bytes);
  EXPECT_EQ(ours.end, DecodeEnd::EndCode);
  EXPECT_EQ(ours.header.colourCount, 256);
  EXPECT_TRUE(ours.pixels == ref.pixels) << "pixels differ from giflib";
  std::filesystem::remove_all(dir);
}

// ---- the table-driven decoder against the plain one, on streams of every kind

// Codes as a decoder would meet them, packed at the widths the decoder reads them with:
// defined entries, the next free one, codes beyond it, clear and end codes anywhere.
std::vector<uint8_t> randomCodeStream(std::mt19937& rng, int minCodeSize, int count) {
  const int clear = 1 << minCodeSize;
  int width = minCodeSize + 1, nextFree = clear + 2, limit = 2 * clear;
  bool firstAfterClear = rng() % 8 != 0;   // sometimes no clear code in front
  std::vector<std::pair<int, int>> codes;
  if (firstAfterClear) codes.push_back({clear, width});
  for (int i = 0; i < count; ++i) {
    const int top = (1 << width) - 1, r = int(rng() % 100);
    int code;
    if (r < 2) {
      code = clear;
    } else if (r < 12) {
      code = std::min(nextFree, top);
    } else if (r < 14 && nextFree < top) {
      code = nextFree + 1 + int(rng() % uint32_t(top - nextFree));
    } else {
      code = int(rng() % uint32_t(std::min(nextFree, top + 1)));
    }
    codes.push_back({code, width});
    if (code == clear + 1) break;
    if (code == clear) {
      width = minCodeSize + 1;
      nextFree = clear + 2;
      limit = 2 * clear;
      firstAfterClear = true;
    } else if (firstAfterClear) {
      firstAfterClear = false;
    } else if (nextFree < 4096 && ++nextFree >= limit && width < 12) {
      ++width;
      limit *= 2;
    }
  }
  return packCodes(codes, 1 + rng() % 255, rng() % 4 != 0);
}

void expectSameAsPlain(const std::vector<uint8_t>& bytes, const uint8_t* map, const std::string& what) {
  Decoded plain = referenceDecode(bytes, map);
  Decoded ours = decodeBytes(bytes, false, -1, nullptr, map);
  EXPECT_EQ(ours.end, plain.end) << what;
  EXPECT_EQ(ours.endOfFileReports, plain.endOfFileReports) << what;
  EXPECT_EQ(ours.rowOrder, plain.rowOrder) << what;
  EXPECT_TRUE(ours.pixels == plain.pixels) << what;
}

TEST(GifStream, SameAsThePlainDecoder) {
  uint8_t identity[256], folded[256];
  for (int i = 0; i < 256; ++i) {
    identity[i] = uint8_t(i);
    folded[i] = uint8_t(i * 37 % 11);   // many colours onto one, as the 16-colour modes do
  }
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    std::mt19937 rng(seed);
    const int bits = 1 + int(rng() % 8);
    const int minCodeSize = seed % 3 == 0 ? 2 + int(rng() % 10) : std::max(2, bits);
    const int w = 1 + int(rng() % 300), h = 1 + int(rng() % 40);
    const bool interlaced = rng() % 3 == 0;
    const uint8_t* map = seed % 2 ? identity : folded;
    std::vector<uint8_t> data;
    if (seed % 5 == 0) {
      // Any bytes at all.
      for (int block = 0; block < 8; ++block) {
        data.push_back(255);
        for (int i = 0; i < 255; ++i) data.push_back(uint8_t(rng()));
      }
      data.push_back(0);
    } else if (seed % 5 == 1) {
      // A real picture whose rows repeat a pattern with a little noise: long strings of
      // mixed pixels that come back again and again.
      const int period = 1 + int(rng() % 97), colours = 1 << std::min(bits, minCodeSize);
      std::vector<uint8_t> pattern(static_cast<size_t>(period));
      std::vector<uint8_t> idx(size_t(w) * h);
      for (auto& v : pattern) v = uint8_t(rng() % colours);
      for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = rng() % 50 ? pattern[i % size_t(period)] : uint8_t(rng() % colours);
      data = packCodes(lzwEncode(idx, minCodeSize), 1 + rng() % 255);
    } else {
      data = randomCodeStream(rng, minCodeSize, 200 + int(rng() % 6000));
    }
    expectSameAsPlain(makeGif(w, h, bits, minCodeSize, data, interlaced), map,
                      "seed " + std::to_string(seed));
  }
}

TEST(GifStream, LongStringsThatLeftTheHistoryComeBack) {
  // Long runs of one colour, another, then the first again: its long strings were written
  // far further back than the decoder keeps its output, and are rebuilt from the tables.
  const int w = 4096, h = 220;
  std::vector<uint8_t> idx(size_t(w) * h);
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i < 300000 || i >= 600000 ? 1 : 2;
  auto bytes = makeGif(w, h, 2, 2, packCodes(lzwEncode(idx, 2)));
  Decoded ours = decodeBytes(bytes);
  EXPECT_EQ(ours.end, DecodeEnd::EndCode);
  EXPECT_TRUE(ours.pixels == idx);
  expectSameAsPlain(bytes, nullptr, "runs");
}

TEST(GifReader, StateDoesNotLeakBetweenPictures) {
  // A stream without a leading clear code decodes the same after any other picture.
  auto noClear = makeGif(2, 1, 2, 2, packCodes({{6, 3}, {5, 3}}));
  Decoded alone = decodeBytes(noClear);
  GifPicture shared;
  decodeBytes(makeGif(4, 1, 2, 2, packCodes({{4, 3}, {3, 3}, {6, 3}, {1, 3}, {5, 4}})), false, -1, &shared);
  Decoded after = decodeBytes(noClear, false, -1, &shared);
  EXPECT_EQ(alone.pixels, after.pixels);
}

}  // namespace
}  // namespace piktor::test
