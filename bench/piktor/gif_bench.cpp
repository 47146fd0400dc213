// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding speed of the viewer's GIF decoder against giflib's DGifSlurp, on the same
// pictures in memory (256-colour photo-like ones of three sizes and a 16-colour one), in
// the same run.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "piktor/gif/gif.h"

namespace {

// A photo-like picture: smooth bands with some grain, so that strings have mixed lengths.
// With fewer colours the bands are wider and the strings longer.
std::vector<uint8_t> makePicture(int w, int h, int bits = 8) {
  // This vector is giflib's output file: its address travels as UserData and the callback below
  // appends to it.
  std::vector<uint8_t> gif;
  // giflib takes a plain function pointer, so the lambda may capture nothing and must find the
  // vector through UserData. Returning n reports that all bytes were written.
  auto write = [](GifFileType* f, const GifByteType* data, int n) {
    auto* out = static_cast<std::vector<uint8_t>*>(f->UserData);
    out->insert(out->end(), data, data + n);
    return n;
  };
  int error = 0;
  GifFileType* f = EGifOpen(&gif, write, &error);
  // False selects GIF87a. It has to come before the screen descriptor, which writes the file's
  // signature.
  EGifSetGifVersion(f, false);
  // GifMakeMapObject accepts only powers of two, which the shift guarantees: 8 bits give 256
  // colours and 4 give 16.
  const int colours = 1 << bits;
  ColorMapObject* map = GifMakeMapObject(colours, nullptr);
  for (int i = 0; i < colours; ++i) map->Colors[i] = {GifByteType(i), GifByteType(255 - i), GifByteType(i / 2)};
  EGifPutScreenDesc(f, w, h, bits, 0, map);
  EGifPutImageDesc(f, 0, 0, w, h, false, nullptr);
  // The fixed seed makes each call with the same arguments build the same bytes, so both decoders
  // are timed on equal input.
  std::mt19937 rng(7);
  std::vector<GifPixelType> row(static_cast<size_t>(w));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      double v = 96 + 60 * std::sin(x * 0.02) + 60 * std::cos(y * 0.03 + x * 0.005);
      // At 8 bits the shift is 0 and the mask wraps negative values into range. At 4 bits most of
      // the grain disappears: in the top left corner 156 to 159 all become 9, and only 160 becomes
      // 10.
      row[size_t(x)] = GifPixelType((int(v + (rng() % 5)) >> (8 - bits)) & (colours - 1));
    }
    EGifPutLine(f, row.data(), w);
  }
  // Closing writes the last bytes through the callback, so it must happen before the vector is
  // returned.
  EGifCloseFile(f, &error);
  GifFreeMapObject(map);
  return gif;
}

class NullClient : public piktor::PictureClient {
 public:
  void print(std::string_view) override {}
  void detailsScreen(std::string_view) override {}
  void endOfFileReport(std::string_view) override {}
  const uint8_t* setUpDisplay(const piktor::PictureHeader&, piktor::ColourMap&) override {
    // An identity map leaves the colour numbers unchanged. The decoder gets a pointer into this
    // object, so the client has to outlive the decoding.
    for (int i = 0; i < 256; ++i) map_[i] = uint8_t(i);
    return map_;
  }
  void emitRow(uint16_t, piktor::RowState& rows) override { benchmark::DoNotOptimize(rows.buffer[0]); }
  void fileLayerError(std::string_view) override { throw std::logic_error("file layer"); }

 private:
  uint8_t map_[256];
};

void viewerDecode(benchmark::State& state, int w, int h, int bits = 8) {
  auto gif = makePicture(w, h, bits);
  auto pic = std::make_unique<piktor::GifPicture>();
  NullClient client;
  for (auto _ : state) {
    piktor::openPicture(*pic, "BENCH.GIF", std::make_unique<piktor::MemorySource>(gif.data(), gif.size()), 0);
    auto end = piktor::decodePicture(*pic, client, false);
    piktor::closePicture(*pic);
    if (end != piktor::DecodeEnd::EndCode) state.SkipWithError("picture did not decode");
  }
  // Items are pixels, 786432 per pass at 1024x768. The cast comes first because the product leaves
  // 32 bits after about 2700 passes.
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

struct Memory {
  const std::vector<uint8_t>* data;
  size_t pos;
};

void giflibSlurp(benchmark::State& state, int w, int h, int bits = 8) {
  auto gif = makePicture(w, h, bits);
  for (auto _ : state) {
    // A new cursor for each pass, since giflib must find the signature at position 0 again.
    Memory mem{&gif, 0};
    auto read = [](GifFileType* f, GifByteType* dst, int n) {
      auto* m = static_cast<Memory*>(f->UserData);
      // Copies no more than what is left, and at the end of the data returns 0.
      size_t take = std::min(size_t(n), m->data->size() - m->pos);
      std::memcpy(dst, m->data->data() + m->pos, take);
      m->pos += take;
      return int(take);
    };
    int error = 0;
    GifFileType* f = DGifOpen(&mem, read, &error);
    if (!f || DGifSlurp(f) != GIF_OK) state.SkipWithError("giflib failed");
    benchmark::DoNotOptimize(f->SavedImages[0].RasterBits[0]);
    DGifCloseFile(f, &error);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * w * h);
}

BENCHMARK_CAPTURE(viewerDecode, 1024x768, 1024, 768);
BENCHMARK_CAPTURE(giflibSlurp, 1024x768, 1024, 768);
BENCHMARK_CAPTURE(viewerDecode, 640x480, 640, 480);
BENCHMARK_CAPTURE(giflibSlurp, 640x480, 640, 480);
BENCHMARK_CAPTURE(viewerDecode, 320x200, 320, 200);
BENCHMARK_CAPTURE(giflibSlurp, 320x200, 320, 200);
BENCHMARK_CAPTURE(viewerDecode, 640x480_16colours, 640, 480, 4);
BENCHMARK_CAPTURE(giflibSlurp, 640x480_16colours, 640, 480, 4);

}  // namespace

BENCHMARK_MAIN();
