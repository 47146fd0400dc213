// SPDX-License-Identifier: GPL-3.0-or-later
// The images of a GIF89a file after its first: laid over the picture as the display shows
// it, each after the delay of the one before, with what each image's disposal leaves.
#include <algorithm>
#include <climits>
#include <cstring>

#include "piktor/browse/viewer.h"
#include "piktor/options/console.h"

namespace piktor {
namespace {

// An image asks for no wait, or next to none: it shows for a tenth of a second, as the
// programs that made such files showed them.
double delaySeconds(const GraphicControl& g) { return g.delay < 2 ? 0.1 : g.delay / 100.0; }

double secondsOfDay(const DateTime& t) { return t.hour * 3600.0 + t.minute * 60.0 + t.second + t.hundredths / 100.0; }

constexpr uint8_t kRestoreBackground = 2, kRestorePrevious = 3;

}  // namespace

void Viewer::startCanvas(const PictureHeader& h, const uint8_t* pixelMap) {
  canvas_ = Canvas{};
  // The logical screen from its top left corner, and at least the first image.
  PictureHeader whole = h;
  whole.imageLeft = whole.imageTop = 0;
  whole.imageWidth = uint16_t(std::min<uint32_t>(std::max<uint32_t>(h.screenWidth, uint32_t(h.imageLeft) + h.imageWidth),
                                                 kRowBufferSize));
  whole.imageHeight = uint16_t(std::min<uint32_t>(std::max<uint32_t>(h.screenHeight, uint32_t(h.imageTop) + h.imageHeight),
                                                  kRowBufferSize));
  // Scaled as the first image is: an automatic scale follows the logical screen, or the image.
  if (!whole.screenWidth) whole.screenWidth = h.imageWidth;
  if (!whole.screenHeight) whole.screenHeight = h.imageHeight;
  const ScaleState scale = computeScaling(settings.scalingMode, settings.hScale, settings.vScale, whole,
                                          screen.columns, screen.rows);
  if (scale.destRight < scale.destLeft || scale.destBottom < scale.destTop) return;
  // What no row or column of the screen shows is not kept.
  canvas_.width = uint16_t(std::min<int32_t>(whole.imageWidth, scale.lastSourceColumn + 1));
  canvas_.height = uint16_t(std::min<int32_t>(whole.imageHeight, scale.lastSourceRow + 1));
  if (canvas_.width == 0 || canvas_.height == 0) return;
  canvas_.scale = scale;
  // The screen the mode set is cleared to display value 0.
  canvas_.pixels.assign(size_t(canvas_.width) * canvas_.height, 0);
  canvas_.background = pixelMap[h.background];
  canvas_.firstMapGlobal = !picture.firstLocalMap;
  std::copy(pixelMap, pixelMap + 256, canvas_.firstMap.begin());
  for (unsigned i = 0; i < h.colourCount; ++i) canvas_.firstKept[pixelMap[i]] = true;
  canvas_.first.control = picture.control;
  canvas_.first.left = h.imageLeft;
  canvas_.first.top = h.imageTop;
  canvas_.first.width = h.imageWidth;
  canvas_.first.rows = h.imageHeight;
  canvas_.active = true;
}

void Viewer::keepRow(uint16_t row, const RowState& rows) {
  const PictureHeader& h = picture.header;
  const uint32_t y = uint32_t(h.imageTop) + row;
  if (y >= canvas_.height || h.imageLeft >= canvas_.width) return;
  const size_t n = std::min<size_t>(h.imageWidth, canvas_.width - h.imageLeft);
  std::memcpy(canvas_.pixels.data() + y * canvas_.width + h.imageLeft, rows.buffer.data(), n);
}

void Viewer::layImage(const FrameImage& image, int& top, int& bottom) {
  // The palette entries whose colours stay: the first image's, and those the canvas shows.
  std::array<bool, 256> kept = canvas_.firstKept;
  for (uint8_t v : canvas_.pixels) kept[v] = true;
  std::array<uint8_t, 256> map{};
  if (image.hasLocalMap) {
    map = laterImageColours(m_, settings, table, image.localMap, image.colourCount, screen, kept);
  } else if (canvas_.firstMapGlobal) {
    map = canvas_.firstMap;
  } else if (picture.hasGlobalMap) {
    map = laterImageColours(m_, settings, table, picture.globalMap, picture.globalCount, screen, kept);
  } else {
    for (int i = 0; i < 256; ++i) map[size_t(i)] = uint8_t(i);
  }
  const int transparent = image.control.transparent;
  for (uint32_t r = 0; r < image.rows; ++r) {
    const uint32_t y = uint32_t(image.top) + r;
    if (y >= canvas_.height) break;
    if (!image.rowDone[r]) continue;   // the image's data ended before this row
    const uint8_t* in = image.pixels.data() + size_t(r) * image.width;
    uint8_t* out = canvas_.pixels.data() + size_t(y) * canvas_.width;
    for (uint32_t x = 0, cx = image.left; x < image.width && cx < canvas_.width; ++x, ++cx)
      if (in[x] != transparent) out[cx] = map[in[x]];
  }
  if (image.top < canvas_.height) {
    top = std::min<int>(top, image.top);
    bottom = std::max<int>(bottom, std::min<int>(canvas_.height, image.top + image.rows));
  }
}

void Viewer::disposeImage(const PlacedImage& image, int& top, int& bottom) {
  if (image.control.disposal != kRestoreBackground && image.control.disposal != kRestorePrevious) return;
  if (image.top >= canvas_.height || image.left >= canvas_.width) return;
  const uint32_t rows = std::min<uint32_t>(image.rows, canvas_.height - image.top);
  const uint32_t columns = std::min<uint32_t>(image.width, canvas_.width - image.left);
  for (uint32_t r = 0; r < rows; ++r) {
    uint8_t* out = canvas_.pixels.data() + size_t(image.top + r) * canvas_.width + image.left;
    if (image.control.disposal == kRestoreBackground)
      std::fill(out, out + columns, canvas_.background);
    else if (image.before.size() >= size_t(rows) * columns)
      std::memcpy(out, image.before.data() + size_t(r) * columns, columns);
  }
  top = std::min<int>(top, image.top);
  bottom = std::max<int>(bottom, int(image.top + rows));
}

void Viewer::drawCanvasRows(int top, int bottom) {
  uint8_t* buffer = picture.rows.buffer.data();
  for (int y = std::max(top, 0); y < bottom && y < canvas_.height; ++y) {
    std::memcpy(buffer, canvas_.pixels.data() + size_t(y) * canvas_.width, canvas_.width);
    emitScaledRow(canvas_.scale, uint16_t(y), false, buffer,
                  [&](int32_t row, int32_t first, int32_t last, const uint8_t* pixels) {
                    drawRow(m_, screen.writer, row, first, last, pixels);
                  });
  }
}

bool Viewer::playImages(const std::string& name, FrameImage& next) {
  // The DOS clock's seconds, counted on past midnight.
  double day = 0, last = secondsOfDay(m_.now());
  auto now = [&] {
    const double t = secondsOfDay(m_.now());
    if (t < last) day += 86400;
    last = t;
    return day + t;
  };
  bool goRound = settings.menuMode != 0;
  PlacedImage shown = canvas_.first;
  double due = now() + delaySeconds(shown.control);
  bool haveNext = true;
  for (;;) {
    if (m_.keyWaiting()) {
      readKey(m_);
      return true;
    }
    if (now() >= due) {
      if (!haveNext && goRound) {
        // Round again, from the first image.
        closePicture(picture, this);
        haveNext = openNamed(name) == 0 && rewindToImages(picture) && readFrame(picture, next, canvas_.height);
        if (!haveNext) goRound = false;   // the file is gone: the picture stays until a key
      }
      if (!haveNext) {
        if (!settings.menuMode) return false;   // a slide show moves on after the last wait
        due = 1e300;
      } else {
        int top = INT_MAX, bottom = 0;
        disposeImage(shown, top, bottom);
        shown.control = next.control;
        shown.left = next.left;
        shown.top = next.top;
        shown.width = next.width;
        shown.rows = next.rows;
        shown.before.clear();
        if (next.control.disposal == kRestorePrevious && next.top < canvas_.height && next.left < canvas_.width) {
          // What the image covers, for its disposal to put back.
          const uint32_t rows = std::min<uint32_t>(next.rows, canvas_.height - next.top);
          const uint32_t columns = std::min<uint32_t>(next.width, canvas_.width - next.left);
          for (uint32_t r = 0; r < rows; ++r) {
            const uint8_t* row = canvas_.pixels.data() + size_t(next.top + r) * canvas_.width + next.left;
            shown.before.insert(shown.before.end(), row, row + columns);
          }
        }
        layImage(next, top, bottom);
        drawCanvasRows(top, bottom);
        due = now() + delaySeconds(next.control);
        haveNext = readFrame(picture, next, canvas_.height);
      }
    }
    m_.idle();
  }
}

}  // namespace piktor
