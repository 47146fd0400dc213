// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, lean: the image data stage of the GIF decoder alone (sub-blocks, codes,
// strings, rows), on a picture header taken from the input. Every row handed over is a row
// of the picture, in the order its interlace passes give, and no wider than the picture.
//
// Input: width and height (little-endian words, the width folded into 1-4096), one byte
// whose bit 6 asks for interlace (as in the image descriptor), the minimum code size byte, then the sub-blocks.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <numeric>

#include "piktor/gif/gif.h"
#include "piktor/gif/image_data.h"
#include "tests/fuzz/common/fuzz_machine.h"

namespace {

using namespace piktor;
using fuzzing::check;

class RowClient : public PictureClient {
 public:
  explicit RowClient(const PictureHeader& h) : header_(h) {}
  void print(std::string_view) override {}
  void detailsScreen(std::string_view) override {}
  void endOfFileReport(std::string_view) override {}
  const uint8_t* setUpDisplay(const PictureHeader&, ColourMap&) override { return nullptr; }
  void emitRow(uint16_t row, RowState& rows) override {
    check(rows.rowX == header_.imageWidth);
    // Interlaced rows stay inside the picture (its first row is handed over even when it
    // claims none); plain ones come one after the other, as long as the data lasts.
    if (header_.interlaced) check(row < std::max<uint16_t>(header_.imageHeight, 1));
    else check(row == uint16_t(rows_));
    ++rows_;
    // The viewer stops at the screen's bottom: a screenful of pixels is enough.
    if (size_t(rows_) * header_.imageWidth >= size_t(1) << 19) rows.abort = true;
  }
  void fileLayerError(std::string_view) override { std::abort(); }

 private:
  const PictureHeader& header_;
  unsigned rows_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static auto picture = std::make_unique<GifPicture>();   // reused, as the viewer does
  static const auto identity = [] {
    std::array<uint8_t, 256> map{};
    std::iota(map.begin(), map.end(), uint8_t(0));
    return map;
  }();
  fuzzing::InputCursor in(data, size);
  const uint16_t width = uint16_t(in.word() % kRowBufferSize + 1), height = in.word();
  const bool interlaced = (in.byte() & 0x40) != 0;
  const uint8_t minCodeSize = in.byte();
  const std::string_view rest = in.rest();
  openPicture(*picture, "FUZZ.GIF",
              std::make_unique<MemorySource>(reinterpret_cast<const uint8_t*>(rest.data()), rest.size()), 0);
  PictureHeader& h = picture->header;
  h = PictureHeader{};
  h.imageWidth = width;
  h.imageHeight = height;
  h.interlaced = interlaced ? -1 : 0;
  h.minCodeSize = minCodeSize;
  h.colourCount = 256;
  h.colourMask = 255;
  RowClient client(h);
  (void)decodeImageData(*picture, client, identity.data());
  closePicture(*picture);
  return 0;
}
