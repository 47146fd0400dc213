// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The viewer's top level: slide show or directory screen with command keys, file searches,
// typed picture lists, and one picture with its display time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "piktor/display/screen.h"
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

  Platform m_;
  FileSearch search_;
  bool pictureScreen_ = false;   // the picture being read has its screen set up
  std::string searchDirectory_;
};

// The text of the title line (stored with every character code doubled).
std::string titleText();

}  // namespace piktor
