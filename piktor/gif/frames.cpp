// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/gif/frames.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "piktor/gif/image_data.h"
#include "piktor/gif/reader_inline.h"

namespace piktor {
namespace {

constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kLocalMapFlag = 0x80, kInterlacedFlag = 0x40;

// On a failed read the bytes before it stay in out and remain consumed, so callers give up instead
// of retrying.
bool readBytes(ReadBuffer& in, uint8_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (!rawByte(in, out[i])) return false;
  return true;
}

// The low byte comes first: 0x40 then 0x01 gives 0x0140, or 320. On failure w keeps its old value.
bool readWord(ReadBuffer& in, uint16_t& w) {
  uint8_t b[2];
  if (!readBytes(in, b, 2)) return false;
  w = uint16_t(b[0] | b[1] << 8);
  return true;
}

// Sub-blocks up to the zero-length one; the first one's bytes into first when asked.
bool skipSubBlocks(ReadBuffer& in, std::array<uint8_t, 255>* first = nullptr, size_t* firstSize = nullptr) {
  // A sub-block's length is one byte, so no block can overrun these 255 bytes.
  std::array<uint8_t, 255> block{};
  for (bool isFirst = true;; isFirst = false) {
    uint8_t size = 0;
    if (!rawByte(in, size)) return false;
    if (size == 0) return true;
    if (!readBytes(in, block.data(), size)) return false;
    // firstSize must be given whenever first is. With no data sub-block neither is written, so the
    // caller's initial values stand.
    if (isFirst && first) {
      *first = block;
      *firstSize = size;
    }
  }
}

// Collects an image's rows; nothing else of a picture's client happens to a frame.
class FrameRows : public PictureClient {
 public:
  FrameRows(FrameImage& frame, uint16_t maxRows) : frame_(frame), maxRows_(maxRows) {}
  void print(std::string_view) override {}
  void detailsScreen(std::string_view) override {}
  void endOfFileReport(std::string_view) override {}
  const uint8_t* setUpDisplay(const PictureHeader&, ColourMap&) override { return nullptr; }
  void emitRow(uint16_t row, RowState& rows) override {
    if (row < maxRows_) {
      // The copy fits because readFrame has refused widths above the row buffer and sized pixels
      // to width x rows.
      std::memcpy(frame_.pixels.data() + size_t(row) * frame_.width, rows.buffer.data(), frame_.width);
      frame_.rowDone[row] = 1;
    } else if (!interlaced_) {
      rows.abort = true;   // no later row is kept
    }
  }
  void fileLayerError(std::string_view) override {}
  bool interlaced_ = false;

 private:
  FrameImage& frame_;
  uint16_t maxRows_;
};

}  // namespace

bool skipImageData(GifPicture& pic) {
  ReadBuffer& in = pic.input;
  // The decoder gathers sub-blocks ahead of the codes it uses, so it may have read the zero-length
  // block already; reading on would then eat into the next block.
  if (pic.lzw.terminated) return true;
  std::array<uint8_t, 255> rest{};
  if (!readBytes(in, rest.data(), size_t(std::max(pic.lzw.blockLeft, 0)))) return false;
  pic.lzw.blockLeft = 0;
  return skipSubBlocks(in);
}

// Expects the input at a block boundary, and leaves it at one on success, so calls can follow each
// other. It reuses the picture's header and LZW state, and on failure frame may be partly filled.
bool readFrame(GifPicture& pic, FrameImage& frame, uint16_t maxRows) {
  ReadBuffer& in = pic.input;
  if (!in.source) return false;
  frame.control = GraphicControl{};
  for (;;) {
    uint8_t b = 0;
    if (!rawByte(in, b)) return false;
    if (b == kImageSeparator) break;
    if (b != kExtensionIntroducer) return false;   // the trailer, or what is no block
    uint8_t label = 0;
    if (!rawByte(in, label)) return false;
    std::array<uint8_t, 255> first{};
    size_t firstSize = 0;
    if (!skipSubBlocks(in, &first, &firstSize)) return false;
    if (label == kGraphicControlLabel) frame.control = graphicControl(first.data(), firstSize);
  }
  uint8_t flags = 0;
  if (!readWord(in, frame.left) || !readWord(in, frame.top) || !readWord(in, frame.width) ||
      !readWord(in, frame.height) || !rawByte(in, flags))
    return false;
  // Width 0 wraps to 65535 and is refused along with anything above 4096.
  if (uint16_t(frame.width - 1) >= kRowBufferSize) return false;
  frame.hasLocalMap = (flags & kLocalMapFlag) != 0;
  // Without a table of its own, the image's indices are those of the global table.
  uint8_t bits = uint8_t((flags & 7) + 1);
  // Finds the fewest bits that cover the global table: 16 colours give 4. globalCount is used
  // because the header's colourCount may describe the first image's local table.
  if (!frame.hasLocalMap)
    for (bits = 1; bits < 8 && (1u << bits) < pic.globalCount; ++bits) {
    }
  if (frame.hasLocalMap) {
    frame.colourCount = uint16_t(1u << bits);
    for (unsigned i = 0; i < frame.colourCount; ++i) {
      uint8_t rgb[3];
      if (!readBytes(in, rgb, 3)) return false;
      frame.localMap[i] = {rgb[0], rgb[1], rgb[2], 0};
    }
  }
  uint8_t minCodeSize = 0;
  if (!rawByte(in, minCodeSize)) return false;

  // The image data through the decoder of the first image, in plain colour indices.
  PictureHeader& h = pic.header;
  h.imageLeft = frame.left;
  h.imageTop = frame.top;
  h.imageWidth = frame.width;
  // The full height, not the clipped one, since the decoder steps through the interlace passes by
  // it.
  h.imageHeight = frame.height;
  h.interlaced = (flags & kInterlacedFlag) ? -1 : 0;
  h.colourMask = uint16_t((1u << bits) - 1);
  h.minCodeSize = minCodeSize;
  frame.rows = std::min(frame.height, maxRows);
  frame.pixels.assign(size_t(frame.width) * frame.rows, 0);
  frame.rowDone.assign(frame.rows, 0);
  FrameRows rows(frame, frame.rows);
  rows.interlaced_ = h.interlaced != 0;
  // The decoder stores each pixel through this map; mapping every value to itself keeps the colour
  // indices.
  static constexpr auto kIdentity = [] {
    std::array<uint8_t, 256> m{};
    for (int i = 0; i < 256; ++i) m[size_t(i)] = uint8_t(i);
    return m;
  }();
  const DecodeEnd end = decodeImageData(pic, rows, kIdentity.data());
  // Other endings, an abort at the row limit among them, still give a usable frame.
  if (end == DecodeEnd::EndOfFile || end == DecodeEnd::BadCodeSize) return false;
  return skipImageData(pic);
}

bool rewindToImages(GifPicture& pic) {
  ReadBuffer& in = pic.input;
  uint8_t head[13];
  if (!readBytes(in, head, sizeof head) || std::memcmp(head, "GIF89a", 6) != 0) return false;
  if (head[10] & 0x80) {
    // Three bytes per colour: low flag bits of 7 give 3 << 8, or 768 bytes.
    const size_t table = size_t(3) << ((head[10] & 7) + 1);
    for (size_t i = 0; i < table; ++i) {
      uint8_t b;
      if (!rawByte(in, b)) return false;
    }
  }
  return true;
}

}  // namespace piktor
