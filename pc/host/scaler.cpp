// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/host/scaler.h"

namespace pc {
namespace {

// a and b weighted wa/256 and (256 - wa)/256, channel by channel.
inline uint32_t blend(uint32_t a, uint32_t b, uint32_t wa) {
  const uint32_t wb = 256 - wa;
  const uint32_t rb = (((a & 0xFF00FF) * wa + (b & 0xFF00FF) * wb) >> 8) & 0xFF00FF;
  const uint32_t g = (((a & 0x00FF00) * wa + (b & 0x00FF00) * wb) >> 8) & 0x00FF00;
  return rb | g;
}

}  // namespace

std::vector<PictureScaler::Tap> PictureScaler::taps(int sourceSize, int targetSize) {
  std::vector<Tap> out(size_t(targetSize > 0 ? targetSize : 0));
  if (sourceSize <= 0) return out;
  const int64_t n = sourceSize, m = targetSize;
  for (int64_t i = 0; i < m; ++i) {
    Tap& t = out[size_t(i)];
    if (m < n) {
      t.first = int((2 * i + 1) * n / (2 * m));
      continue;
    }
    // Target pixel i covers [i*n, (i+1)*n) in units of 1/m source pixel: at most two
    // source pixels, as the target pixel is no wider than one of them.
    const int64_t start = i * n, end = start + n;
    const int64_t k = start / m, boundary = (k + 1) * m;
    t.first = int(k);
    if (end > boundary) t.weight = uint32_t(((boundary - start) * 256 + n / 2) / n);
  }
  return out;
}

const uint32_t* PictureScaler::scaledRow(const uint32_t* src, int srcWidth, int row) {
  for (int s = 0; s < 2; ++s)
    if (scaledRow_[s] == row) return scaled_[s].data();
  // Replace the row further from this one: rows are asked for in order.
  const int s = scaledRow_[0] < scaledRow_[1] ? 0 : 1;
  std::vector<uint32_t>& out = scaled_[s];
  out.resize(columns_.size());
  const uint32_t* in = src + size_t(row) * size_t(srcWidth);
  for (size_t i = 0; i < columns_.size(); ++i) {
    const Tap& t = columns_[i];
    out[i] = t.weight == 256 ? in[t.first] : blend(in[t.first], in[t.first + 1], t.weight);
  }
  scaledRow_[s] = row;
  return out.data();
}

void PictureScaler::scale(const uint32_t* src, int srcWidth, int srcHeight, uint32_t* dst,
                          size_t dstPitch, int dstWidth, int dstHeight) {
  if (srcWidth <= 0 || srcHeight <= 0 || dstWidth <= 0 || dstHeight <= 0) return;
  if (srcWidth != srcWidth_ || dstWidth != dstWidth_) columns_ = taps(srcWidth, dstWidth);
  if (srcHeight != srcHeight_ || dstHeight != dstHeight_) rows_ = taps(srcHeight, dstHeight);
  srcWidth_ = srcWidth;
  srcHeight_ = srcHeight;
  dstWidth_ = dstWidth;
  dstHeight_ = dstHeight;
  scaledRow_[0] = scaledRow_[1] = -1;
  for (int j = 0; j < dstHeight; ++j) {
    const Tap& t = rows_[size_t(j)];
    uint32_t* out = dst + size_t(j) * dstPitch;
    const uint32_t* a = scaledRow(src, srcWidth, t.first);
    if (t.weight == 256) {
      for (int i = 0; i < dstWidth; ++i) out[i] = a[i];
      continue;
    }
    const uint32_t* b = scaledRow(src, srcWidth, t.first + 1);
    for (int i = 0; i < dstWidth; ++i) out[i] = blend(a[i], b[i], t.weight);
  }
}

}  // namespace pc
