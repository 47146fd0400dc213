// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF header and colour table, a GIF89a file's blocks before its first image, the
// details text, then the image data stage.
#include "piktor/gif/gif.h"
#include "piktor/gif/image_data.h"

namespace piktor {
namespace {

constexpr std::string_view kSignature = "GIF87a", kSignature89a = "GIF89a";
constexpr uint8_t kLocalMapFlag = 0x80, kInterlacedFlag = 0x40;

// Pads on the right to keep the columns of the details text aligned; a number longer than the
// width is kept whole.
std::string leftAligned(unsigned value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

}  // namespace

GraphicControl graphicControl(const uint8_t* block, size_t size) {
  GraphicControl g;
  if (size < 4) return g;
  g.disposal = uint8_t((block[0] >> 2) & 7);
  g.delay = uint16_t(block[1] | block[2] << 8);
  if (block[0] & 1) g.transparent = block[3];
  return g;
}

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
  pic.version89a = signature == kSignature89a;
  if (signature != kSignature && !pic.version89a) {
    client.print(kNotGifMessage);
    return DecodeEnd::NotGif;
  }
  pic.control = GraphicControl{};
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
  auto readTable = [&](ColourMap& map, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      map[i].red = byte();
      map[i].green = byte();
      map[i].blue = byte();
    }
  };
  if (h.hasGlobalMap) readTable(pic.colourMap, h.colourCount);
  pic.hasGlobalMap = h.hasGlobalMap != 0;
  pic.globalCount = h.colourCount;
  if (pic.version89a) {
    pic.globalMap = pic.colourMap;
    // Extension blocks up to the image; the byte that is none is taken to be the image
    // separator, as in a GIF87a file.
    for (;;) {
      const uint8_t b = byte();
      if (cut) return DecodeEnd::EndOfFile;
      if (b == kTrailer) return DecodeEnd::NoImage;
      if (b != kExtensionIntroducer) break;
      const uint8_t label = byte();
      std::array<uint8_t, 255> block{};
      for (bool first = true;; first = false) {
        const uint8_t size = byte();
        if (size == 0 || cut) break;
        for (unsigned i = 0; i < size; ++i) block[i] = byte();
        if (first && label == kGraphicControlLabel) pic.control = graphicControl(block.data(), size);
      }
      if (cut) return DecodeEnd::EndOfFile;
    }
  } else {
    byte();   // taken to be the image separator
  }
  h.imageLeft = word();
  h.imageTop = word();
  h.imageWidth = word();
  h.imageHeight = word();
  flags = byte();
  h.interlaced = (flags & kInterlacedFlag) ? -1 : 0;
  // A GIF89a image's own colour table stands for the global one in this image.
  const bool localMap = pic.version89a && (flags & kLocalMapFlag);
  pic.firstLocalMap = localMap;
  const uint8_t localBits = uint8_t((flags & 7) + 1);
  if (localMap) readTable(pic.colourMap, 1u << localBits);
  if (cut) return DecodeEnd::EndOfFile;
  if (showDetails) client.detailsScreen(detailsText(h, pic.input.fileName));
  if (uint16_t(h.imageWidth - 1) >= kRowBufferSize) {
    client.print(kBadWidthMessage);
    return DecodeEnd::BadWidth;
  }
  if (localMap) {
    h.hasGlobalMap = -1;
    h.bitsPerPixel = localBits;
    h.colourCount = uint16_t(1u << localBits);
    h.colourMask = uint16_t(h.colourCount - 1);
  }
  const uint8_t* pixelMap = client.setUpDisplay(h, pic.colourMap);
  if (pic.control.transparent >= 0) {
    // Nothing lies behind the first image: its transparent pixels show the background.
    std::copy(pixelMap, pixelMap + 256, pic.transparentMap.begin());
    pic.transparentMap[size_t(pic.control.transparent)] = pixelMap[h.background];
    pixelMap = pic.transparentMap.data();
  }
  h.minCodeSize = byte();
  if (cut) return DecodeEnd::EndOfFile;
  return decodeImageData(pic, client, pixelMap);
}

}  // namespace piktor
