// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's top level: slide show or directory screen with command keys, file searches,
// typed picture lists, and one picture with its display time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "piktor/display/screen.h"
#include "piktor/gif/frames.h"
#include "piktor/gif/gif.h"
#include "piktor/options/settings.h"
#include "piktor/platform/platform.h"

namespace piktor {

constexpr size_t kMaxListEntries = 255;

struct PictureList {
  std::array<uint16_t, kMaxListEntries> entries{};
  uint16_t count = 0;
};

// The numbers of a typed list: "1,4-6" gives 1 4 5 6; "9-7,2/" gives 9 8 7 2 0.
PictureList parsePictureList(std::string_view text);

// An image on the canvas: its place, its graphic control and, for a disposal that puts back
// what was there, what it covered.
struct PlacedImage {
  GraphicControl control;
  uint16_t left = 0, top = 0, width = 0, rows = 0;
  std::vector<uint8_t> before;
};

// A GIF89a picture's logical screen as the display shows it, in display values, from its
// top left corner: the images after the first are laid over it one by one and the rows
// they touched drawn again.
struct Canvas {
  bool active = false;
  std::vector<uint8_t> pixels;
  uint16_t width = 0, height = 0;
  ScaleState scale;                      // the whole canvas on the screen
  uint8_t background = 0;                // the display value of the background colour
  std::array<uint8_t, 256> firstMap{};   // the first image's colours, when they were the global ones
  bool firstMapGlobal = false;
  std::array<bool, 256> firstKept{};     // the palette entries the first image's colours use
  PlacedImage first;
};

// The whole program's state for one run.
class Viewer : public PictureClient {
 public:
  explicit Viewer(Platform m) : m_(m) {}

  // The program; returns the exit code (0-3).
  int run(std::string_view commandTail);

  // ---- file searches (DOS 4Eh/4Fh); status 0 or the DOS error
  // shortName, when given, receives the 8.3 form the listing shows.
  std::pair<std::string, int> findFile(bool next, std::string_view fileSpec, std::string* shortName = nullptr);
  std::string nthFile(int n, std::string_view fileSpec);

  // ---- screens
  void titleScreen();
  void directoryScreen();
  void listFiles(std::string_view fileSpec);
  PictureList readPictureList(int firstKey);
  void runPictureList(const PictureList& list);
  void normaliseListSpec();
  bool showAndWait(const std::string& name);   // true: a key ended the display time
  // The images after a GIF89a file's first, the next one already read: each after the
  // one before has had its delay. In menu mode they go round until a key; a slide show
  // moves on after the last image's delay. True when a key ended them.
  bool playImages(const std::string& name, FrameImage& next);

  // ---- time
  uint16_t secondsInHour();
  void delayTenths(int n);

  // ---- PictureClient
  void print(std::string_view text) override;
  void detailsScreen(std::string_view text) override;
  void endOfFileReport(std::string_view text) override;
  const uint8_t* setUpDisplay(const PictureHeader& h, ColourMap& colours) override;
  void emitRow(uint16_t row, RowState& rows) override;
  [[noreturn]] void fileLayerError(std::string_view text) override;

  ViewerSettings settings;
  ModeTable table;
  std::string commandSpec;
  int startingMode = 3;
  GifPicture picture;
  PictureScreen screen;

 private:
  int commandLoop();
  uint16_t openNamed(const std::string& name);   // openPicture on the file of a DOS name
  // ---- the images of a GIF89a file (animation.cpp)
  void startCanvas(const PictureHeader& h, const uint8_t* pixelMap);
  void keepRow(uint16_t row, const RowState& rows);
  // Lays an image over the canvas; the canvas rows it touched widen [top, bottom).
  void layImage(const FrameImage& image, int& top, int& bottom);
  // What an image's disposal leaves of it, once its delay is over.
  void disposeImage(const PlacedImage& image, int& top, int& bottom);
  void drawCanvasRows(int top, int bottom);

  Canvas canvas_;

  Platform m_;
  FileSearch search_;
  bool pictureScreen_ = false;   // the picture being read has its screen set up
  std::string searchDirectory_;
};

// The text of the title line (stored with every character code doubled).
std::string titleText();

}  // namespace piktor
