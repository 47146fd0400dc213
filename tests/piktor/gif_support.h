// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for the GIF tests: a client that records rows, real encoders run at test time,
// giflib as the independent decoder, and a small packer for hand-made LZW streams.
#include <gif_lib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "piktor/gif/gif.h"

namespace piktor::test {

// Decoded picture: indices row by row, plus what the decoder said on the way.
struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<uint16_t> rowOrder;
  std::string printed;
  int endOfFileReports = 0;
  int detailsScreens = 0;
  DecodeEnd end = DecodeEnd::EndCode;
  PictureHeader header;
  ColourMap colours{};
};

class RecordingClient : public PictureClient {
 public:
  explicit RecordingClient(Decoded& out) : out_(out) {
    for (int i = 0; i < 256; ++i) identity_[i] = uint8_t(i);
  }
  int abortAfterRows = -1;   // sets the abort flag once this many rows were emitted
  const uint8_t* pixelMap = nullptr;   // identity unless given

  void print(std::string_view text) override { out_.printed += text; }
  void detailsScreen(std::string_view text) override {
    ++out_.detailsScreens;
    out_.printed += text;
  }
  void endOfFileReport(std::string_view text) override {
    ++out_.endOfFileReports;
    out_.printed += text;
  }
  const uint8_t* setUpDisplay(const PictureHeader& h, ColourMap& colours) override {
    out_.width = h.imageWidth;
    out_.height = h.imageHeight;
    out_.pixels.assign(size_t(h.imageWidth) * h.imageHeight, 0);
    out_.colours = colours;
    return pixelMap ? pixelMap : identity_;
  }
  void emitRow(uint16_t row, RowState& rows) override {
    out_.rowOrder.push_back(row);
    if (row < out_.height)
      std::copy(rows.buffer.begin(), rows.buffer.begin() + out_.width,
                out_.pixels.begin() + size_t(row) * out_.width);
    if (abortAfterRows >= 0 && int(out_.rowOrder.size()) >= abortAfterRows) rows.abort = true;
  }
  void fileLayerError(std::string_view text) override { throw std::logic_error(std::string(text)); }

 private:
  Decoded& out_;
  uint8_t identity_[256];
};

// Decodes bytes with the viewer's decoder (a fresh state each time unless one is given).
Decoded decodeBytes(const std::vector<uint8_t>& bytes, bool showDetails = false,
                    int abortAfterRows = -1, GifPicture* state = nullptr,
                    const uint8_t* pixelMap = nullptr);
Decoded decodeFile(const std::filesystem::path& path);

// giflib's view of the first image: indices, size, colour table.
struct Reference {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<GifColorType> colours;
};
Reference giflibDecode(const std::filesystem::path& path);

// A GIF89a file written by giflib's encoder: a global table (or none), and images each with
// its place, its own table (or none), its graphic control, and a comment or a looping
// application block before it when asked.
struct ImageSpec {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<uint32_t> palette;   // a local colour table; empty: none
  std::vector<uint8_t> pixels;     // width x height indices, row by row
  bool control = false;            // a graphic control extension, with:
  int disposal = 0, delay = 0, transparent = -1;
  std::string comment;             // a comment extension, when not empty
  bool loopBlock = false;          // NETSCAPE2.0 looping application extension
};
void writeGif89(const std::filesystem::path& path, int screenWidth, int screenHeight,
                const std::vector<uint32_t>& globalPalette, int background,
                const std::vector<ImageSpec>& images);

// giflib's view of every image: place, indices, own table and graphic control.
struct ReferenceImage {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::vector<GifColorType> localColours;
  bool control = false;
  int disposal = 0, delay = 0, transparent = -1;
};
std::vector<ReferenceImage> giflibImages(const std::filesystem::path& path);

std::vector<uint8_t> readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A fresh folder under the system's temporary folder, removed when the test program ends.
std::filesystem::path scratchFolder(const std::string& name);

// Writes a binary PPM of w x h from colour indices into a palette of RGB triples.
void writePpm(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& indices,
              const std::vector<uint32_t>& palette);
// Runs a shell command; fails the test when it does not succeed.
void run(const std::string& command);

// Packs LZW codes (value, width in bits) least significant bit first into sub-blocks of
// at most blockSize bytes; the data ends with a zero-length block unless told otherwise.
std::vector<uint8_t> packCodes(const std::vector<std::pair<int, int>>& codes, size_t blockSize = 255,
                               bool terminator = true);
// A GIF87a file: screen, global table of 2^bits colours, one image, given LZW data.
std::vector<uint8_t> makeGif(int width, int height, int bits, int minCodeSize,
                             const std::vector<uint8_t>& data, bool interlaced = false,
                             const char* signature = "GIF87a");

// A GIF87a file from indices with the given global table (2^bits entries, 0xRRGGBB) and
// background, LZW-coded with root codes only (a clear code before the table would widen).
std::vector<uint8_t> makePictureGif(int width, int height, int bits, const std::vector<uint32_t>& palette,
                                    const std::vector<uint8_t>& indices, int background = 0,
                                    bool interlaced = false, int left = 0, int top = 0,
                                    int screenWidth = -1, int screenHeight = -1);

}  // namespace piktor::test
