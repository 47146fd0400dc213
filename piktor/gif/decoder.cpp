// GIF87a header and LZW image data, in stages: sub-blocks -> codes -> strings -> rows.
#include <algorithm>

#include "piktor/gif/gif.h"
#include "piktor/gif/reader_inline.h"

namespace piktor {
namespace {

constexpr std::string_view kSignature = "GIF87a";
constexpr uint16_t kPassStep[4] = {8, 8, 4, 2};
constexpr uint16_t kPassStart[4] = {0, 4, 2, 1};

std::string leftAligned(unsigned value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// The image data and its decoding for one picture. The working state lives in locals
// while the loop runs (pixel stores through byte pointers would otherwise force every
// table field to be reloaded) and is written back to the records when it ends.
class ImageDecoder {
 public:
  ImageDecoder(GifPicture& pic, PictureClient& client, const uint8_t* pixelMap)
      : in_(pic.input), lzw_(pic.lzw), rows_(pic.rows), h_(pic.header), client_(client),
        pixelMap_(pixelMap) {}

  DecodeEnd run();

 private:
  // ---- sub-blocks: the next data byte, reading a length byte where a block ends
  bool dataByte(uint8_t& b) {
    if (blockLeft_ == 0) {
      uint8_t length;
      if (!rawByte(in_, length)) return endOfFile();
      if (length == 0) {
        end_ = DecodeEnd::ZeroBlock;
        return false;
      }
      blockLeft_ = length;
    }
    if (!rawByte(in_, b)) return endOfFile();
    --blockLeft_;
    return true;
  }

  [[gnu::noinline]] bool endOfFile() {
    client_.endOfFileReport(endOfFileText(in_.fileName));
    end_ = DecodeEnd::EndOfFile;
    return false;
  }

  // ---- codes: least significant bit first, from at most three bytes
  [[gnu::always_inline]] bool nextCode(uint16_t& code) {
    const int end = bitOffset_ + codeSize_;
    uint32_t bits;
    if (bitOffset_ == 0) {
      uint8_t b;
      if (!dataByte(b)) return false;
      current_ = b;
    }
    bits = current_;
    if (end > 8) {
      // Both further bytes straight from the buffer when the block and the buffer hold them.
      uint8_t b1, b2;
      if (end > 16) {
        if (blockLeft_ >= 2 && in_.readPos + 2 <= in_.readCount) {
          b1 = in_.data[in_.readPos];
          b2 = in_.data[in_.readPos + 1];
          in_.readPos = uint16_t(in_.readPos + 2);
          blockLeft_ -= 2;
        } else if (!dataByte(b1) || !dataByte(b2)) {
          return false;
        }
        bits |= uint32_t(b1) << 8 | uint32_t(b2) << 16;
        current_ = b2;
      } else {
        if (blockLeft_ >= 1 && in_.readPos < in_.readCount) {
          b1 = in_.data[in_.readPos++];
          --blockLeft_;
        } else if (!dataByte(b1)) {
          return false;
        }
        bits |= uint32_t(b1) << 8;
        current_ = b1;
      }
    }
    code = uint16_t((bits >> bitOffset_) & codeMask_);
    bitOffset_ = end & 7;
    return true;
  }

  void resetTable() {
    codeSize_ = h_.minCodeSize + 1;
    codeMask_ = (1u << codeSize_) - 1;
    clearCode_ = uint16_t(1u << h_.minCodeSize);
    endCode_ = uint16_t(clearCode_ + 1);
    nextFree_ = uint16_t(clearCode_ + 2);
    codeLimit_ = uint16_t(2 * clearCode_);
  }

  // ---- rows: false when decoding must end
  bool nextRow() {
    if (!h_.interlaced) {
      ++rows_.rowY;
      return true;
    }
    uint32_t y = uint32_t(rows_.rowY) + kPassStep[rows_.pass];
    // Passes that hold no row of a short picture are skipped, as the interlace order
    // demands; otherwise the rows of a picture under five rows high would land below it.
    while (y >= h_.imageHeight) {
      if (++rows_.pass > 3) return false;
      y = kPassStart[rows_.pass];
    }
    rows_.rowY = uint16_t(y);
    return true;
  }

  [[gnu::noinline]] bool rowComplete() {
    rows_.rowX = rowX_;
    client_.emitRow(rows_.rowY, rows_);
    rowX_ = rows_.rowX = 0;
    if (!nextRow()) {
      end_ = DecodeEnd::PassesDone;
      return false;
    }
    if (rows_.abort) {
      end_ = DecodeEnd::Aborted;
      return false;
    }
    return true;
  }

  // Stores pixels, already translated through pixelMap, into the row buffer.
  bool store(const uint8_t* p, size_t n) {
    uint8_t* const row = rows_.buffer.data();
    while (n > 0) {
      size_t room = width_ - rowX_;
      size_t take = n < room ? n : room;
      uint8_t* dst = row + rowX_;
      std::copy(p, p + take, dst);
      rowX_ = uint16_t(rowX_ + take);
      p += take;
      n -= take;
      if (rowX_ == width_ && !rowComplete()) return false;
    }
    return true;
  }

  void writeBack() {
    lzw_.codeSize = codeSize_;
    lzw_.clearCode = clearCode_;
    lzw_.endCode = endCode_;
    lzw_.nextFree = nextFree_;
    lzw_.codeLimit = codeLimit_;
    lzw_.bitOffset = bitOffset_;
    lzw_.blockLeft = blockLeft_;
    lzw_.currentByte = current_;
    rows_.rowX = rowX_;
  }

  ReadBuffer& in_;
  LzwDecoder& lzw_;
  RowState& rows_;
  const PictureHeader& h_;
  PictureClient& client_;
  const uint8_t* pixelMap_;
  DecodeEnd end_ = DecodeEnd::EndCode;
  // working copies of the LzwDecoder and row fields
  int codeSize_ = 0;
  uint32_t codeMask_ = 0;
  uint16_t clearCode_ = 0, endCode_ = 0, nextFree_ = 0, codeLimit_ = 0;
  int bitOffset_ = 0;
  int blockLeft_ = 0;
  uint8_t current_ = 0;
  uint16_t rowX_ = 0;
  uint16_t width_ = 0;
};

DecodeEnd ImageDecoder::run() {
  if (h_.minCodeSize > kLargestMinCodeSize) return DecodeEnd::BadCodeSize;
  resetTable();
  width_ = h_.imageWidth;
  rowX_ = 0;
  rows_.rowX = rows_.rowY = 0;
  rows_.pass = 0;
  rows_.abort = false;
  // A stream that does not start with a clear code decodes against a fresh table.
  lzw_.prefix.fill(0);
  lzw_.suffix.fill(0);
  // The suffixes as they are stored, so that strings need no translation when copied out.
  lzw_.mappedSuffix.fill(pixelMap_[0]);
  uint16_t oldCode = 0;
  uint8_t firstPixel = 0;

  const uint16_t mask = h_.colourMask;
  uint8_t* const stack = lzw_.pixelStack.data();
  uint16_t* const prefix = lzw_.prefix.data();
  uint8_t* const suffix = lzw_.suffix.data();
  uint8_t* const mapped = lzw_.mappedSuffix.data();
  uint16_t code;
  DecodeEnd result = DecodeEnd::EndCode;
  if (!nextCode(code)) {
    result = end_;
  } else {
    for (;;) {
      if (code == endCode_) break;
      if (code == clearCode_) {
        resetTable();
        if (!nextCode(code)) break;
        firstPixel = uint8_t(code & mask);
        const uint8_t pixel = pixelMap_[firstPixel];
        if (!store(&pixel, 1)) break;
        oldCode = code;
        if (!nextCode(code)) break;
        continue;
      }
      size_t sp = kPixelStackSize;
      uint16_t c = code;
      if (code >= nextFree_) {
        stack[--sp] = pixelMap_[firstPixel];
        c = oldCode;
      }
      // Every chain ends at a root code or when the stack is full, whatever the table holds.
      while (c > mask && sp > 1) {
        stack[--sp] = mapped[c];
        c = prefix[c];
      }
      firstPixel = uint8_t(c & mask);
      stack[--sp] = pixelMap_[firstPixel];
      const size_t length = kPixelStackSize - sp;
      if (rowX_ + length < width_) {
        // The whole string fits in the row without completing it.
        uint8_t* dst = rows_.buffer.data() + rowX_;
        for (size_t i = 0; i < length; ++i) dst[i] = stack[sp + i];
        rowX_ = uint16_t(rowX_ + length);
      } else if (!store(stack + sp, length)) {
        break;
      }
      if (nextFree_ < kCodeTableSize) {
        prefix[nextFree_] = oldCode;
        suffix[nextFree_] = firstPixel;
        mapped[nextFree_] = pixelMap_[firstPixel];
        ++nextFree_;
        if (nextFree_ >= codeLimit_ && codeSize_ < kMaxCodeSize) {
          ++codeSize_;
          codeMask_ = (1u << codeSize_) - 1;
          codeLimit_ = uint16_t(codeLimit_ * 2);
        }
      }
      oldCode = code;
      if (!nextCode(code)) break;
    }
    result = end_;
  }
  lzw_.oldCode = oldCode;
  lzw_.firstPixel = firstPixel;
  writeBack();
  return result;
}

}  // namespace

std::string detailsText(const PictureHeader& h, std::string_view fileName) {
  std::string t = "\r\n\r\nFile: ";
  t += fileName;
  t += "\r\n\r\n\r\n Raster Size = " + leftAligned(h.screenWidth, 3) + " x " +
       leftAligned(h.screenHeight, 13) + "Colormap = " + (h.hasGlobalMap ? "Present" : "Absent ") +
       "    Resolution = " + std::to_string(h.colourResolution) + "\r\n";
  t += "  Bits/Pixel = " + leftAligned(h.bitsPerPixel, 14) + "No. of Colors = " +
       leftAligned(h.colourCount, 11) + "Background = " + std::to_string(h.background) + "\r\n";
  t += "Picture Size = " + leftAligned(h.imageWidth, 3) + " x " + leftAligned(h.imageHeight, 10) +
       "Left Margin = " + leftAligned(h.imageLeft, 11) + "Top Margin = " +
       std::to_string(h.imageTop) + "\r\n";
  t += h.interlaced ? "   Interlaced\r\n" : "   Non-Interlaced\r\n";
  t += "\r\nPress return to continue";
  return t;
}

DecodeEnd decodePicture(GifPicture& pic, PictureClient& client, bool showDetails) {
  PictureHeader& h = pic.header;
  // The header stops at its first short read: one report, and the picture is dropped, as
  // its values past that point would be meaningless and every further read would report.
  bool cut = false;
  auto byte = [&]() -> uint8_t {
    if (cut) return 0;
    const uint8_t b = readByte(pic, client);
    cut = pic.input.atEnd != 0;
    return b;
  };
  auto word = [&]() {
    const uint8_t lo = byte();
    return uint16_t(lo | byte() << 8);
  };
  std::string signature;
  for (size_t i = 0; i < kSignature.size(); ++i) signature += char(byte());
  if (cut) return DecodeEnd::EndOfFile;
  if (signature != kSignature) {
    client.print(kNotGifMessage);
    return DecodeEnd::NotGif;
  }
  h.screenWidth = word();
  h.screenHeight = word();
  uint8_t flags = byte();
  h.hasGlobalMap = (flags & 0x80) ? -1 : 0;
  h.colourResolution = uint8_t(((flags >> 4) & 7) + 1);
  h.bitsPerPixel = uint8_t((flags & 7) + 1);
  h.colourCount = uint16_t(1u << h.bitsPerPixel);
  h.colourMask = uint16_t(h.colourCount - 1);
  h.background = byte();
  byte();   // pixel aspect ratio, unused
  if (h.hasGlobalMap) {
    for (unsigned i = 0; i < h.colourCount; ++i) {
      pic.colourMap[i].red = byte();
      pic.colourMap[i].green = byte();
      pic.colourMap[i].blue = byte();
    }
  }
  byte();   // taken to be the image separator
  h.imageLeft = word();
  h.imageTop = word();
  h.imageWidth = word();
  h.imageHeight = word();
  h.interlaced = (byte() & 0x40) ? -1 : 0;
  if (cut) return DecodeEnd::EndOfFile;
  if (showDetails) client.detailsScreen(detailsText(h, pic.input.fileName));
  if (uint16_t(h.imageWidth - 1) >= kRowBufferSize) {
    client.print(kBadWidthMessage);
    return DecodeEnd::BadWidth;
  }
  const uint8_t* pixelMap = client.setUpDisplay(h, pic.colourMap);
  h.minCodeSize = byte();
  if (cut) return DecodeEnd::EndOfFile;
  return ImageDecoder(pic, client, pixelMap).run();
}

}  // namespace piktor
