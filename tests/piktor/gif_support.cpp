// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace piktor::test {

// Runs GIF data through the viewer's decoder and through giflib, giving plain results that can be
// compared, and builds the files to decode. The viewer's side opens, decodes and closes a picture
// in that order while a recording client fills the result; the giflib side copies what it needs
// before closing the file. Pictures come from giflib's encoder or are put together byte by byte,
// with LZW codes packed into sub-blocks. The one state kept between calls is the list of scratch
// folders, removed at program exit.
Decoded decodeBytes(const std::vector<uint8_t>& bytes, bool showDetails, int abortAfterRows,
                    GifPicture* state, const uint8_t* pixelMap) {
  Decoded d;
  auto fresh = std::make_unique<GifPicture>();
  // A caller's state is used as it stands, so whatever an earlier decode left in it is carried
  // into this one.
  GifPicture& pic = state ? *state : *fresh;
  RecordingClient client(d);
  client.abortAfterRows = abortAfterRows;
  client.pixelMap = pixelMap;
  openPicture(pic, "TEST.GIF", std::make_unique<MemorySource>(bytes.data(), bytes.size()), 0, &client);
  d.end = decodePicture(pic, client, showDetails);
  closePicture(pic, &client);
  d.header = pic.header;
  return d;
}

Decoded decodeFile(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = readFile(path);
  return decodeBytes(bytes);
}

// The result keeps ok false and stays empty when the file does not open, does not decode in full
// or holds no image.
Reference giflibDecode(const std::filesystem::path& path) {
  Reference r;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return r;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
    const SavedImage& im = gif->SavedImages[0];
    r.width = im.ImageDesc.Width;
    r.height = im.ImageDesc.Height;
    // RasterBits holds one index per byte and belongs to giflib, so the pixels are copied out
    // before DGifCloseFile frees them.
    r.pixels.assign(im.RasterBits, im.RasterBits + size_t(r.width) * r.height);
    if (gif->SColorMap)
      r.colours.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    r.ok = true;
  }
  DGifCloseFile(gif, &error);
  return r;
}

namespace {

// An empty palette gives null, which giflib takes as no table. Otherwise the caller owns the map
// and frees it with GifFreeMapObject.
ColorMapObject* colourMap(const std::vector<uint32_t>& palette) {
  if (palette.empty()) return nullptr;
  // GifMakeMapObject accepts only powers of two, so the size is rounded up and the rest stays
  // black: 5 colours make a table of 8, and 1 colour a table of 2.
  int size = 2;
  while (size < int(palette.size())) size *= 2;
  std::vector<GifColorType> colours(size_t(size), GifColorType{0, 0, 0});
  for (size_t i = 0; i < palette.size(); ++i)
    colours[i] = {GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8), GifByteType(palette[i])};
  return GifMakeMapObject(size, colours.data());
}

}  // namespace

// The ASSERT macros return from this function alone, so a caller carries on after a failure unless
// it checks for one. Each image's extensions are written before its descriptor, since a graphic
// control applies to the image that follows it.
void writeGif89(const std::filesystem::path& path, int screenWidth, int screenHeight,
                const std::vector<uint32_t>& globalPalette, int background,
                const std::vector<ImageSpec>& images) {
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
  ASSERT_NE(gif, nullptr) << "giflib cannot write " << path;
  // The version has to be set before the screen descriptor, because giflib writes the signature
  // along with it.
  EGifSetGifVersion(gif, true);
  ColorMapObject* global = colourMap(globalPalette);
  ASSERT_EQ(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, background, global), GIF_OK);
  // giflib keeps its own copy of the table, so this one can go at once; the same holds for the
  // local tables below.
  GifFreeMapObject(global);
  for (const ImageSpec& im : images) {
    if (!im.comment.empty()) ASSERT_EQ(EGifPutComment(gif, im.comment.c_str()), GIF_OK);
    if (im.loopBlock) {
      const GifByteType loop[3] = {1, 0, 0};
      EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
      EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
      EGifPutExtensionBlock(gif, 3, loop);
      EGifPutExtensionTrailer(gif);
    }
    if (im.control) {
      // A transparent index of -1 is giflib's value for no transparent colour and leaves the flag
      // in the block clear.
      GraphicsControlBlock gcb{im.disposal, false, im.delay, im.transparent};
      GifByteType block[4];
      EGifGCBToExtension(&gcb, block);
      ASSERT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block), GIF_OK);
    }
    ColorMapObject* local = colourMap(im.palette);
    ASSERT_EQ(EGifPutImageDesc(gif, im.left, im.top, im.width, im.height, im.interlaced, local), GIF_OK);
    GifFreeMapObject(local);
    // giflib takes the rows in the order they are stored: pass by pass when interlaced.
    std::vector<int> order;
    // First row and row step of the four passes. A height of 10 gives rows 0 8, then 4, then 2 6,
    // then 1 3 5 7 9.
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int p = 0; p < (im.interlaced ? 4 : 1); ++p)
      for (int y = im.interlaced ? start[p] : 0; y < im.height; y += im.interlaced ? step[p] : 1) order.push_back(y);
    for (int y : order) {
      // EGifPutLine takes a writable row and masks it in place, so it gets a copy; pixels must
      // hold width x height indices.
      std::vector<GifPixelType> row(im.pixels.begin() + long(y) * im.width, im.pixels.begin() + long(y + 1) * im.width);
      ASSERT_EQ(EGifPutLine(gif, row.data(), im.width), GIF_OK);
    }
  }
  ASSERT_EQ(EGifCloseFile(gif, &error), GIF_OK);
}

// A file that does not open or decode in full gives an empty list, not the images before the
// fault.
std::vector<ReferenceImage> giflibImages(const std::filesystem::path& path) {
  std::vector<ReferenceImage> out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return out;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& im = gif->SavedImages[i];
      ReferenceImage r;
      r.left = im.ImageDesc.Left;
      r.top = im.ImageDesc.Top;
      r.width = im.ImageDesc.Width;
      r.height = im.ImageDesc.Height;
      r.pixels.assign(im.RasterBits, im.RasterBits + size_t(r.width) * r.height);
      if (im.ImageDesc.ColorMap)
        r.localColours.assign(im.ImageDesc.ColorMap->Colors,
                              im.ImageDesc.ColorMap->Colors + im.ImageDesc.ColorMap->ColorCount);
      GraphicsControlBlock gcb;
      // This fails for an image without a graphic control, and the defaults then stay: control
      // false, transparent -1.
      if (DGifSavedExtensionToGCB(gif, i, &gcb) == GIF_OK) {
        r.control = true;
        r.disposal = gcb.DisposalMode;
        r.delay = gcb.DelayTime;
        r.transparent = gcb.TransparentColor;
      }
      out.push_back(std::move(r));
    }
  }
  DGifCloseFile(gif, &error);
  return out;
}

// Binary mode keeps each byte as it is; a file that cannot be opened reads as empty.
std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {

// The scratch folders of this test program, removed when it ends however its tests went.
struct ScratchFolders {
  std::vector<std::filesystem::path> made;
  ~ScratchFolders() {
    std::error_code ec;
    // With an error code, a folder that cannot be removed does not throw out of the destructor,
    // and the others are still tried.
    for (const auto& dir : made) std::filesystem::remove_all(dir, ec);
  }
};

ScratchFolders& scratchFolders() {
  // Built on first use and destroyed at normal program exit, which is when the folders go.
  static ScratchFolders folders;
  return folders;
}

}  // namespace

// The process id keeps test programs running side by side apart. Within one program the same name
// gives the same folder, and a second call empties it.
std::filesystem::path scratchFolder(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() /
             ("piktor-test-" + std::to_string(::getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  scratchFolders().made.push_back(dir);
  return dir;
}

void writePpm(const std::filesystem::path& path, int w, int h, const std::vector<uint8_t>& indices,
              const std::vector<uint32_t>& palette) {
  std::ofstream f(path, std::ios::binary);
  f << "P6\n" << w << " " << h << "\n255\n";
  for (uint8_t i : indices) {
    // Each index must lie inside the palette; nothing checks it here.
    uint32_t c = palette[i];
    char rgb[3] = {char(c >> 16), char(c >> 8), char(c)};
    f.write(rgb, 3);
  }
}

// The redirection is appended to the text, so in a chain of commands it silences the last one
// only.
void run(const std::string& command) {
  int status = std::system((command + " 2>/dev/null").c_str());
  ASSERT_EQ(status, 0) << command;
}

// Codes {4,3} and {5,3} make 4 | 5 << 3 = 0x2C, so the result is 01 2C 00: length, data,
// terminator. blockSize must be 1 to 255, as the length takes one byte and a step of 0 would never
// end.
std::vector<uint8_t> packCodes(const std::vector<std::pair<int, int>>& codes, size_t blockSize,
                               bool terminator) {
  std::vector<uint8_t> raw;
  uint32_t acc = 0;
  int bits = 0;
  for (auto [value, width] : codes) {
    // At most 7 bits are left over from before, so a 12-bit code reaches 19 bits and fits. A value
    // wider than its width would spill into the next code.
    acc |= uint32_t(value) << bits;
    bits += width;
    while (bits >= 8) {
      raw.push_back(uint8_t(acc));
      acc >>= 8;
      bits -= 8;
    }
  }
  // The last partial byte is filled up with zero bits.
  if (bits > 0) raw.push_back(uint8_t(acc));
  std::vector<uint8_t> out;
  for (size_t i = 0; i < raw.size(); i += blockSize) {
    size_t n = std::min(blockSize, raw.size() - i);
    out.push_back(uint8_t(n));
    out.insert(out.end(), raw.begin() + long(i), raw.begin() + long(i + n));
  }
  if (terminator) out.push_back(0);
  return out;
}

// The signature needs at least six characters. minCodeSize and data are written as given and not
// checked against bits or the picture's size, so broken streams can be made too.
std::vector<uint8_t> makeGif(int width, int height, int bits, int minCodeSize,
                             const std::vector<uint8_t>& data, bool interlaced, const char* signature) {
  std::vector<uint8_t> g(signature, signature + 6);
  auto word = [&](int v) {
    // Low byte first, as GIF stores its words: 640 becomes 80 02.
    g.push_back(uint8_t(v));
    g.push_back(uint8_t(v >> 8));
  };
  word(width);
  word(height);
  // The table flag, then bits - 1 as colour resolution and as table size: 4 bits give 0xB3 and 16
  // entries.
  g.push_back(uint8_t(0x80 | (bits - 1) << 4 | (bits - 1)));
  g.push_back(0);   // background
  g.push_back(0);
  for (int i = 0; i < (1 << bits); ++i) {
    // Red and green wrap past 255, but blue differs for every index, so no two entries are alike.
    g.push_back(uint8_t(i * 40));
    g.push_back(uint8_t(i * 20));
    g.push_back(uint8_t(255 - i));
  }
  g.push_back(',');
  word(0);
  word(0);
  word(width);
  word(height);
  g.push_back(interlaced ? 0x40 : 0);
  g.push_back(uint8_t(minCodeSize));
  g.insert(g.end(), data.begin(), data.end());
  g.push_back(';');
  return g;
}

std::vector<uint8_t> makePictureGif(int width, int height, int bits, const std::vector<uint32_t>& palette,
                                    const std::vector<uint8_t>& indices, int background, bool interlaced,
                                    int left, int top, int screenWidth, int screenHeight) {
  std::vector<uint8_t> g{'G', 'I', 'F', '8', '7', 'a'};
  auto word = [&](int v) {
    g.push_back(uint8_t(v));
    g.push_back(uint8_t(v >> 8));
  };
  word(screenWidth < 0 ? width : screenWidth);
  word(screenHeight < 0 ? height : screenHeight);
  g.push_back(uint8_t(0x80 | 0x70 | (bits - 1)));
  g.push_back(uint8_t(background));
  g.push_back(0);
  for (int i = 0; i < (1 << bits); ++i) {
    // Entries beyond the given palette are black, since the file must hold all 2^bits of them.
    uint32_t c = size_t(i) < palette.size() ? palette[size_t(i)] : 0;
    g.push_back(uint8_t(c >> 16));
    g.push_back(uint8_t(c >> 8));
    g.push_back(uint8_t(c));
  }
  g.push_back(',');
  word(left);
  word(top);
  word(width);
  word(height);
  g.push_back(interlaced ? 0x40 : 0);
  // GIF allows no code size below 2, so a 1-bit picture uses 2: clear code 4, end code 5, codes 3
  // bits wide.
  const int minCodeSize = std::max(2, bits);
  const int clear = 1 << minCodeSize, width0 = minCodeSize + 1;
  g.push_back(uint8_t(minCodeSize));
  // Rows in file order (interlaced pictures store them pass by pass).
  std::vector<int> order;
  if (!interlaced) {
    for (int y = 0; y < height; ++y) order.push_back(y);
  } else {
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
      for (int y = start[p]; y < height; y += step[p]) order.push_back(y);
  }
  std::vector<std::pair<int, int>> codes{{clear, width0}};
  int sinceClear = 0;
  for (int y : order)
    for (int x = 0; x < width; ++x) {
      // Each root code after the first defines an entry; clear before the width would grow.
      if (sinceClear == (1 << width0) - clear - 2) {
        codes.push_back({clear, width0});
        sinceClear = 0;
      }
      // An index must be below the clear code, or it would be read as a clear, an end or a table
      // entry.
      codes.push_back({indices[size_t(y) * width + x], width0});
      ++sinceClear;
    }
  // The end code can use the starting width because the clears above never let it grow.
  codes.push_back({clear + 1, width0});
  auto data = packCodes(codes);
  g.insert(g.end(), data.begin(), data.end());
  g.push_back(';');
  return g;
}

}  // namespace piktor::test
