// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a picture file, through the reader, the decoder, the
// colour choice and the scaling, onto a screen of checked bounds; then a GIF89a file's
// later images.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "piktor/display/palette.h"
#include "piktor/display/scaling.h"
#include "piktor/gif/frames.h"
#include "piktor/gif/gif.h"

namespace {

using namespace piktor;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

class FuzzClient : public PictureClient {
 public:
  FuzzClient(uint16_t scalingMode, uint16_t hScale, uint16_t vScale, uint16_t columns, uint16_t rows)
      : mode_(scalingMode), h_(hScale), v_(vScale), columns_(columns), rows_(rows),
        screen_(size_t(columns) * rows) {}

  void print(std::string_view) override {}
  void detailsScreen(std::string_view) override {}
  void endOfFileReport(std::string_view) override {}
  const uint8_t* setUpDisplay(const PictureHeader& h, ColourMap& map) override {
    check(h.imageWidth >= 1 && h.imageWidth <= kRowBufferSize);
    interlaced_ = h.interlaced != 0;
    applyBrightness(map, h.colourCount, uint16_t(h_ % 256), colours_);
    identityPixelMap(colours_);
    if (h.hasGlobalMap) {
      // One of the colour rules, chosen by the picture itself.
      switch (h.background % 4) {
        case 0: fourColourRule(h.colourCount, map, colours_); break;
        case 1: levels27Rule(h.colourCount, map, colours_); break;
        case 2: reduceTo16Colours(h.colourCount, map, colours_); break;
        default: fill256Dac(h.colourCount, map, colours_); break;
      }
      backgroundToEntry0(h.background, h.colourCount, colours_);
    }
    scale_ = computeScaling(mode_, h_, v_, h, columns_, rows_);
    check(scale_.effHScale >= 1 && scale_.effVScale >= 1);
    return colours_.pixelMap.data();
  }
  void emitRow(uint16_t row, RowState& rows) override {
    check(rows.rowX == 0 || rows.rowX <= kRowBufferSize);
    if (emitScaledRow(scale_, row, interlaced_, rows.buffer.data(),
                      [&](int32_t y, int32_t first, int32_t last, const uint8_t* pixels) {
                        check(first >= 0);
                        check(last - first < int32_t(kRowBufferSize));
                        if (y < 0 || y >= rows_) return;
                        for (int32_t x = first; x <= last && x < columns_; ++x)
                          screen_[size_t(y) * columns_ + size_t(x)] = pixels[x - first];
                      }))
      rows.abort = true;
  }
  void fileLayerError(std::string_view) override { std::abort(); }

 private:
  uint16_t mode_, h_, v_, columns_, rows_;
  bool interlaced_ = false;
  ScaleState scale_;
  DisplayColours colours_;
  std::vector<uint8_t> screen_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto picture = std::make_unique<GifPicture>();   // reused, as the viewer does
  static const uint16_t screens[][2] = {{320, 200}, {640, 480}, {720, 348}, {1024, 768}, {64, 4000}};
  const auto& screen = screens[size % 5];
  FuzzClient client(uint16_t(1 + size % 4), uint16_t(1 + size * 7 % 999), uint16_t(1 + size * 13 % 999),
                    screen[0], screen[1]);
  openPicture(*picture, "FUZZ.GIF", std::make_unique<MemorySource>(data, size), 0, &client);
  decodePicture(*picture, client, size % 2 == 0);
  // A GIF89a file's later images, as the viewer lays them over the picture: each within
  // the rows asked for and as wide as it says.
  const uint16_t maxRows = std::min<uint16_t>(screen[1], 768);
  if (skipImageData(*picture)) {
    FrameImage frame;
    for (int n = 0; n < 8 && readFrame(*picture, frame, maxRows); ++n) {
      check(frame.width >= 1 && frame.width <= kRowBufferSize);
      check(frame.rows <= maxRows && frame.rows <= frame.height);
      check(frame.pixels.size() == size_t(frame.width) * frame.rows && frame.rowDone.size() == frame.rows);
    }
  }
  closePicture(*picture, &client);
  return 0;
}
