// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated screen scaled to the window's picture at any size. Enlarged, each window
// pixel is the mean of the screen pixels its square covers: every screen pixel keeps one
// size however odd the scale, and only the edges between pixels are blended (a sharp
// bilinear look). Reduced, each window pixel takes the screen pixel at its centre.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc {

class PictureScaler {
 public:
  // src: srcWidth x srcHeight pixels 0x00RRGGBB, row by row. dst: dstWidth x dstHeight
  // pixels of the same form, rows dstPitch pixels apart.
  void scale(const uint32_t* src, int srcWidth, int srcHeight, uint32_t* dst, size_t dstPitch,
             int dstWidth, int dstHeight);

  // One axis: target pixel i takes source pixel first with weight/256 and, when weight is
  // below 256, the next one with the rest.
  struct Tap {
    int first = 0;
    uint32_t weight = 256;
  };
  static std::vector<Tap> taps(int sourceSize, int targetSize);

 private:
  const uint32_t* scaledRow(const uint32_t* src, int srcWidth, int row);

  std::vector<Tap> columns_, rows_;
  int srcWidth_ = 0, srcHeight_ = 0, dstWidth_ = 0, dstHeight_ = 0;
  // The last two source rows scaled across in this call, by source row.
  std::vector<uint32_t> scaled_[2];
  int scaledRow_[2] = {-1, -1};
};

}  // namespace pc
