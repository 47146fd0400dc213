// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace piktor::test {

Decoded decodeBytes(const std::vector<uint8_t>& bytes, bool showDetails, int abortAfterRows,
                    GifPicture* state, const uint8_t* pixelMap) {
  Decoded d;
  auto fresh = std::make_unique<GifPicture>();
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

Reference giflibDecode(const std::filesystem::path& path) {
  Reference r;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return r;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1) {
    const SavedImage& im = gif->SavedImages[0];
    r.width = im.ImageDesc.Width;
    r.height = im.ImageDesc.Height;
    r.pixels.assign(im.RasterBits, im.RasterBits + size_t(r.width) * r.height);
    if (gif->SColorMap)
      r.colours.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    r.ok = true;
  }
  DGifCloseFile(gif, &error);
  return r;
}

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
    for (const auto& dir : made) std::filesystem::remove_all(dir, ec);
  }
};

ScratchFolders& scratchFolders() {
  static ScratchFolders folders;
  return folders;
}

}  // namespace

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
    uint32_t c = palette[i];
    char rgb[3] = {char(c >> 16), char(c >> 8), char(c)};
    f.write(rgb, 3);
  }
}

void run(const std::string& command) {
  int status = std::system((command + " 2>/dev/null").c_str());
  ASSERT_EQ(status, 0) << command;
}

std::vector<uint8_t> packCodes(const std::vector<std::pair<int, int>>& codes, size_t blockSize,
                               bool terminator) {
  std::vector<uint8_t> raw;
  uint32_t acc = 0;
  int bits = 0;
  for (auto [value, width] : codes) {
    acc |= uint32_t(value) << bits;
    bits += width;
    while (bits >= 8) {
      raw.push_back(uint8_t(acc));
      acc >>= 8;
      bits -= 8;
    }
  }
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

std::vector<uint8_t> makeGif(int width, int height, int bits, int minCodeSize,
                             const std::vector<uint8_t>& data, bool interlaced, const char* signature) {
  std::vector<uint8_t> g(signature, signature + 6);
  auto word = [&](int v) {
    g.push_back(uint8_t(v));
    g.push_back(uint8_t(v >> 8));
  };
  word(width);
  word(height);
  g.push_back(uint8_t(0x80 | (bits - 1) << 4 | (bits - 1)));
  g.push_back(0);   // background
  g.push_back(0);
  for (int i = 0; i < (1 << bits); ++i) {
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
      codes.push_back({indices[size_t(y) * width + x], width0});
      ++sinceClear;
    }
  codes.push_back({clear + 1, width0});
  auto data = packCodes(codes);
  g.insert(g.end(), data.begin(), data.end());
  g.push_back(';');
  return g;
}

}  // namespace piktor::test
