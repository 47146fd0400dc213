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

// Where a byte of the image data stands: delivered, or the data has ended.
enum class DataByte { Ok, ZeroBlock, EndOfFile };

// The image data and its decoding for one picture.
class ImageDecoder {
 public:
  ImageDecoder(GifPicture& pic, PictureClient& client, const uint8_t* pixelMap)
      : in_(pic.input), lzw_(pic.lzw), rows_(pic.rows), h_(pic.header),
        client_(client), pixelMap_(pixelMap) {}

  DecodeEnd run();

 private:
  // ---- sub-blocks
  DataByte dataByte(uint8_t& b) {
    if (lzw_.blockLeft == 0) {
      uint8_t length;
      if (!rawByte(in_, length)) return DataByte::EndOfFile;
      if (length == 0) return DataByte::ZeroBlock;
      lzw_.blockLeft = length;
    }
    if (!rawByte(in_, b)) return DataByte::EndOfFile;
    --lzw_.blockLeft;
    return DataByte::Ok;
  }

  // ---- codes: least significant bit first, from at most three bytes
  bool nextCode(uint16_t& code) {
    uint8_t b;
    if (lzw_.bitOffset == 0) {
      if (!takeByte(b)) return false;
      lzw_.currentByte = b;
    }
    uint32_t bits = lzw_.currentByte;
    int end = lzw_.bitOffset + lzw_.codeSize;
    if (end > 8) {
      if (!takeByte(b)) return false;
      bits |= uint32_t(b) << 8;
      lzw_.currentByte = b;
      if (end > 16) {
        if (!takeByte(b)) return false;
        bits |= uint32_t(b) << 16;
        lzw_.currentByte = b;
      }
    }
    code = uint16_t((bits >> lzw_.bitOffset) & ((1u << lzw_.codeSize) - 1));
    lzw_.bitOffset = end & 7;
    return true;
  }

  bool takeByte(uint8_t& b) {
    DataByte r = dataByte(b);
    if (r == DataByte::Ok) return true;
    if (r == DataByte::EndOfFile) {
      client_.endOfFileReport(endOfFileText(in_.fileName));
      end_ = DecodeEnd::EndOfFile;
    } else {
      end_ = DecodeEnd::ZeroBlock;
    }
    return false;
  }

  void resetTable() {
    lzw_.codeSize = h_.minCodeSize + 1;
    lzw_.clearCode = uint16_t(1u << h_.minCodeSize);
    lzw_.endCode = uint16_t(lzw_.clearCode + 1);
    lzw_.nextFree = uint16_t(lzw_.clearCode + 2);
    lzw_.codeLimit = uint16_t(2 * lzw_.clearCode);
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

  // Stores pixels (picture indices) into the row buffer, emitting each complete row.
  bool store(const uint8_t* p, size_t n) {
    const uint16_t width = h_.imageWidth;
    while (n > 0) {
      size_t room = width - rows_.rowX;
      size_t take = std::min(n, room);
      uint8_t* dst = rows_.buffer.data() + rows_.rowX;
      for (size_t i = 0; i < take; ++i) dst[i] = pixelMap_[p[i]];
      rows_.rowX = uint16_t(rows_.rowX + take);
      p += take;
      n -= take;
      if (rows_.rowX == width) {
        client_.emitRow(rows_.rowY, rows_);
        rows_.rowX = 0;
        if (!nextRow()) {
          end_ = DecodeEnd::PassesDone;
          return false;
        }
        if (rows_.abort) {
          end_ = DecodeEnd::Aborted;
          return false;
        }
      }
    }
    return true;
  }

  ReadBuffer& in_;
  LzwDecoder& lzw_;
  RowState& rows_;
  const PictureHeader& h_;
  PictureClient& client_;
  const uint8_t* pixelMap_;
  DecodeEnd end_ = DecodeEnd::EndCode;
};

DecodeEnd ImageDecoder::run() {
  if (h_.minCodeSize > kLargestMinCodeSize) return DecodeEnd::BadCodeSize;
  resetTable();
  rows_.rowX = rows_.rowY = 0;
  rows_.pass = 0;
  rows_.abort = false;
  lzw_.bitOffset = 0;
  lzw_.blockLeft = 0;
  // A stream that does not start with a clear code decodes against a fresh table.
  lzw_.oldCode = 0;
  lzw_.firstPixel = 0;
  lzw_.prefix.fill(0);
  lzw_.suffix.fill(0);

  const uint16_t mask = h_.colourMask;
  uint8_t* const stack = lzw_.pixelStack.data();
  uint16_t code;
  if (!nextCode(code)) return end_;
  for (;;) {
    if (code == lzw_.endCode) return DecodeEnd::EndCode;
    if (code == lzw_.clearCode) {
      resetTable();
      if (!nextCode(code)) return end_;
      lzw_.firstPixel = uint8_t(code & mask);
      if (!store(&lzw_.firstPixel, 1)) return end_;
      lzw_.oldCode = code;
      if (!nextCode(code)) return end_;
      continue;
    }
    size_t sp = kPixelStackSize;
    uint16_t c = code;
    if (code >= lzw_.nextFree) {
      stack[--sp] = lzw_.firstPixel;
      c = lzw_.oldCode;
    }
    // Every chain ends at a root code or when the stack is full, whatever the table holds.
    while (c > mask && sp > 1) {
      stack[--sp] = lzw_.suffix[c];
      c = lzw_.prefix[c];
    }
    lzw_.firstPixel = uint8_t(c & mask);
    stack[--sp] = lzw_.firstPixel;
    if (!store(stack + sp, kPixelStackSize - sp)) return end_;
    if (lzw_.nextFree < kCodeTableSize) {
      lzw_.prefix[lzw_.nextFree] = lzw_.oldCode;
      lzw_.suffix[lzw_.nextFree] = lzw_.firstPixel;
      ++lzw_.nextFree;
      if (lzw_.nextFree >= lzw_.codeLimit && lzw_.codeSize < kMaxCodeSize) {
        ++lzw_.codeSize;
        lzw_.codeLimit = uint16_t(lzw_.codeLimit * 2);
      }
    }
    lzw_.oldCode = code;
    if (!nextCode(code)) return end_;
  }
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
  char signature[6];
  for (char& ch : signature) ch = char(readByte(pic, client));
  if (std::string_view(signature, 6) != kSignature) {
    client.print(kNotGifMessage);
    return DecodeEnd::NotGif;
  }
  h.screenWidth = readWord(pic, client);
  h.screenHeight = readWord(pic, client);
  uint8_t flags = readByte(pic, client);
  h.hasGlobalMap = (flags & 0x80) ? -1 : 0;
  h.colourResolution = uint8_t(((flags >> 4) & 7) + 1);
  h.bitsPerPixel = uint8_t((flags & 7) + 1);
  h.colourCount = uint16_t(1u << h.bitsPerPixel);
  h.colourMask = uint16_t(h.colourCount - 1);
  h.background = readByte(pic, client);
  readByte(pic, client);   // pixel aspect ratio, unused
  if (h.hasGlobalMap) {
    for (unsigned i = 0; i < h.colourCount; ++i) {
      pic.colourMap[i].red = readByte(pic, client);
      pic.colourMap[i].green = readByte(pic, client);
      pic.colourMap[i].blue = readByte(pic, client);
    }
  }
  readByte(pic, client);   // taken to be the image separator
  h.imageLeft = readWord(pic, client);
  h.imageTop = readWord(pic, client);
  h.imageWidth = readWord(pic, client);
  h.imageHeight = readWord(pic, client);
  h.interlaced = (readByte(pic, client) & 0x40) ? -1 : 0;
  if (showDetails) client.detailsScreen(detailsText(h, pic.input.fileName));
  if (uint16_t(h.imageWidth - 1) >= kRowBufferSize) {
    client.print(kBadWidthMessage);
    return DecodeEnd::BadWidth;
  }
  const uint8_t* pixelMap = client.setUpDisplay(h, pic.colourMap);
  h.minCodeSize = readByte(pic, client);
  return ImageDecoder(pic, client, pixelMap).run();
}

}  // namespace piktor
