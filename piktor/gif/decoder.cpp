// SPDX-License-Identifier: GPL-3.0-or-later
// GIF87a header and colour table, the details text, then the image data stage.
#include "piktor/gif/gif.h"
#include "piktor/gif/image_data.h"

namespace piktor {
namespace {

constexpr std::string_view kSignature = "GIF87a";

std::string leftAligned(unsigned value, size_t width) {
  std::string s = std::to_string(value);
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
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
  return decodeImageData(pic, client, pixelMap);
}

}  // namespace piktor
