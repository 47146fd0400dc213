// SPDX-License-Identifier: GPL-3.0-or-later
#include "piktor/browse/viewer.h"

#include <algorithm>

#include "piktor/options/command_line.h"
#include "piktor/options/console.h"
#include "piktor/options/dialogues.h"

namespace piktor {
namespace {

// Kept with every code doubled, as the program's data always held it.
constexpr uint8_t kTitle[] = {
    64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,  64,
    64,  64,  160, 146, 150, 168, 158, 164, 64,  90,  64,  142, 146, 140, 112, 110, 194, 64,
    224, 210, 198, 232, 234, 228, 202, 64,  236, 210, 202, 238, 202, 228, 64,  204, 222, 228,
    64,  166, 232, 202, 216, 216, 194, 228, 222, 26,  20};

// One column short of the 80 of text mode 3, so that the line does not wrap.
const std::string kLine(79, char(205));

// DOS takes "/" as well as "\" between directories ("PICS/" is a list path the viewer
// accepts), so both end the directory part; otherwise a name found in PICS/ would be
// opened from the current directory.
constexpr const char* kPathEnds = "\\/:";

std::string directoryPart(std::string_view fileSpec) {
  size_t cut = fileSpec.find_last_of(kPathEnds);
  return cut == std::string_view::npos ? std::string() : std::string(fileSpec.substr(0, cut + 1));
}

// A found name in its 20-column cell: the 8.3 form, so that a long host name can neither
// widen the cell nor wrap the grid.
std::string listedName(const std::string& name) {
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  // The base is filled to 8 columns and the whole to 12, so "AB.GIF" becomes AB, six blanks, one
  // more blank, GIF. With the number, a blank and the gap, listFiles makes 20 columns of it.
  if (base.size() < 8) base.append(8 - base.size(), ' ');
  std::string shown = dot == std::string::npos ? base : base + " " + name.substr(dot + 1);
  if (shown.size() < 12) shown.append(12 - shown.size(), ' ');
  return shown;
}

}  // namespace

std::string titleText() {
  std::string t;
  for (uint8_t c : kTitle) t += char(c / 2);
  return t;
}

// ---- file searches

std::pair<std::string, int> Viewer::findFile(bool next, std::string_view fileSpec, std::string* shortName) {
  FoundFile found;
  int status;
  if (!next) {
    // The directory is remembered because the search yields bare names; a later call with next set
    // uses this one and ignores its own fileSpec.
    searchDirectory_ = directoryPart(fileSpec);
    search_ = {};
    status = m_.findFirst(fileSpec, fileAttribute::ReadOnly, search_, found);
  } else {
    status = m_.findNext(search_, found);
  }
  // Any status but 0 comes with an empty name and leaves shortName as it was.
  if (status != 0) return {std::string(), status};
  if (shortName) *shortName = found.shortName;
  return {searchDirectory_ + found.name, 0};
}

// Counts from 1 in search order, as listFiles numbers its entries, and gives "" when there are
// fewer than n. It starts a new search, so one under way in search_ is lost.
std::string Viewer::nthFile(int n, std::string_view fileSpec) {
  if (n <= 0) return {};
  auto [name, status] = findFile(false, fileSpec);
  for (int i = 1; i < n && status == 0; ++i) std::tie(name, status) = findFile(true, fileSpec);
  return status == 0 ? name : std::string();
}

// ---- screens

void Viewer::titleScreen() {
  m_.setVideoMode(3);
  for (char c : titleText()) m_.teletype(uint8_t(c));
  print(kLine + "\r\n");
}

void Viewer::listFiles(std::string_view fileSpec) {
  std::string shown;
  auto [name, status] = findFile(false, fileSpec, &shown);
  if (status == dosError::PathNotFound)
    print("Invalid directory name\r\n");
  else if (status != 0)
    print("No matching files\r\n");
  int i = 0;
  while (status == 0) {
    ++i;
    print(rightAligned(unsigned(i), 3) + " " + listedName(shown));
    // Every fourth cell ends the line instead of adding a gap, so a full row takes 76 columns.
    print(i % 4 == 0 ? "\r\n" : "    ");
    std::tie(name, status) = findFile(true, fileSpec, &shown);
  }
  // This ends a row left incomplete; a full one has already ended its own line.
  if (i % 4 != 0) print("\r\n");
  print("\r\n");
  // Fills the list up to 19 lines so that the status line below keeps its place. Five files take
  // two rows and a blank line, (5 + 3) / 4 + 1 = 3, and 16 more follow; with no files the message
  // and the blank line make 2.
  for (int lines = i == 0 ? 2 : (i + 3) / 4 + 1; lines < 19; ++lines) print("\r\n");
}

void Viewer::directoryScreen() {
  titleScreen();
  print("Dir " + settings.listSpec + "\r\n\r\n");
  listFiles(settings.listSpec);
  print(kLine + "\r\n");
  const VideoModeEntry& e = table[settings.modeIndex];
  print(e.label + " " + std::to_string(e.columns) + "x" + std::to_string(e.rows) + "x" +
        std::to_string(e.colours) + "  ");
  m_.setCursor(m_.cursorRow(), 42);
  print("M=Mode S=Scale D=Dir O=Options Q=Quit");
  // Two rows up from the status line is the row above the rule, where the prompt goes. The final
  // backspace leaves one blank between the colon and the cursor.
  m_.setCursor(std::max(0, m_.cursorRow() - 2), 0);
  print("File(s):  \b");
}

// Brings listSpec to a form that can be searched. It must run after each change to the text and
// before directoryScreen, which searches with it as it stands.
void Viewer::normaliseListSpec() {
  std::string& fileSpec = settings.listSpec;
  // A text of blanks alone has no first non-blank, and the minimum then erases all of it.
  fileSpec.erase(0, std::min(fileSpec.size(), fileSpec.find_first_not_of(' ')));
  if (fileSpec.empty()) {
    fileSpec = "*.gif";
  } else if (fileSpec.back() == '/' || fileSpec.back() == ':' || fileSpec.back() == '\\') {
    fileSpec += "*.gif";
  } else {
    uint8_t attributes = 0;
    // The name of an existing directory gets a pattern, so "PICS" becomes "PICS\*.gif"; any other
    // name is left as a file or pattern.
    if (m_.attributes(fileSpec, attributes) == 0 && (attributes & fileAttribute::Directory)) fileSpec += "\\*.gif";
  }
  if (fileSpec.size() >= 5 && (fileSpec.ends_with("*.gif") || fileSpec.ends_with("*.tif")))
    fileSpec.replace(fileSpec.size() - 5, 5, "*.gif");
}

// The caller has already read the first digit, so it is passed in, echoed here and begins the
// text.
PictureList Viewer::readPictureList(int firstKey) {
  std::string text(1, char(firstKey));
  m_.writeChar(uint8_t(firstKey));
  auto separator = [](int k) { return k == ',' || k == '-' || k == '/'; };
  for (;;) {
    int k = readKey(m_);
    if (k == kKeyBackspace) {
      if (text.empty()) continue;
      text.pop_back();
      print("\b \b");
      // Rubbing out the last character gives up the entry with an empty list, which runPictureList
      // ignores; the text is therefore never empty at the back() calls below.
      if (text.empty()) return {};
      continue;
    }
    // A comma or dash must be followed by a digit, so Enter or another separator after it just
    // sounds the bell.
    if ((text.back() == ',' || text.back() == '-') && (k == kKeyEnter || separator(k))) {
      m_.writeChar(kBell);
      continue;
    }
    // Keys that fit no pattern, or come when the text is full, are dropped without an echo.
    if ((separator(k) || (k >= '0' && k <= '9')) && text.size() < kMaxPattern) {
      text += char(k);
      m_.writeChar(uint8_t(k));
    }
    if (k == kKeyEnter || k == '/') break;
  }
  return parsePictureList(text);
}

// Shows the listed pictures in turn, and goes round again if a 0 ends the list, until a key ends a
// picture.
void Viewer::runPictureList(const PictureList& list) {
  if (list.count == 0) return;
  for (;;) {
    bool repeat = false, keyEnded = false, shown = false;
    for (uint16_t i = 0; i < list.count; ++i) {
      if (list.entries[i] == 0) {
        repeat = true;
        break;
      }
      std::string name = nthFile(list.entries[i], settings.listSpec);
      // A number past the last file is skipped, and so does not count as shown.
      if (name.empty()) continue;
      shown = true;
      keyEnded = showAndWait(name);
      if (keyEnded) break;
    }
    // Drawn after every round, also between the rounds of a repeating list.
    directoryScreen();
    // A repeating list that names no existing file would go round without ever waiting.
    if (!repeat || keyEnded || !shown) return;
  }
}

// Gives 0 when the picture is open. A file that cannot be opened still goes to openPicture, with a
// null source and the error, so callers have one result to test.
uint16_t Viewer::openNamed(const std::string& name) {
  int openError = 0;
  std::unique_ptr<ByteSource> source;
  if (auto path = m_.fileToRead(name, openError)) source = openHostFile(*path, openError);
  return openPicture(picture, name, std::move(source), openError, this);
}

// Gives true when a key ended the picture, and false when its time ran out, its images were played
// through or it could not be opened.
bool Viewer::showAndWait(const std::string& name) {
  if (openNamed(name) != 0) {
    m_.setVideoMode(startingMode);
    print(name + ": cannot open\a");
    waitForEnter(m_);
    return false;
  }
  // Both flags are set by setUpDisplay in the course of decoding, so they are cleared first;
  // otherwise endOfFileReport and emitRow would act on the previous picture's state.
  pictureScreen_ = false;
  canvas_.active = false;
  const DecodeEnd end = decodePicture(picture, *this, settings.showDetails != 0);
  // A GIF89a file of several images plays them, unless Esc stopped its first.
  FrameImage next;
  const bool whole = end == DecodeEnd::EndCode || end == DecodeEnd::ZeroBlock ||
                     end == DecodeEnd::PassesDone || (end == DecodeEnd::Aborted && !screen.escaped);
  // The conditions run in order: the rest of the first image's data is skipped before the next
  // image is read. playImages expects that second image to be in next already.
  if (canvas_.active && whole && skipImageData(picture) && readFrame(picture, next, canvas_.height)) {
    if (settings.beepAfterPicture) m_.writeChar(kBell);
    const bool key = playImages(name, next);
    // playImages closes and reopens the picture to go round, so it may return with no source left
    // to close.
    if (picture.input.source) closePicture(picture, this);
    canvas_ = Canvas{};
    return key;
  }
  canvas_ = Canvas{};
  closePicture(picture, this);
  if (settings.beepAfterPicture) m_.writeChar(kBell);
  // The clock used here starts again at 0 each hour, hence the 3600 added below. From 3595 with 10
  // seconds to wait, a reading of 4 counts as 3604 and goes on, and 5 counts as 3605 and ends it.
  const int start = secondsInHour();
  bool key = false;
  int now;
  do {
    if (m_.keyWaiting()) {
      readKey(m_);
      key = true;
    }
    // The clock is read about ten times a second; as the test comes last, a key is looked for once
    // even with a wait of 0.
    delayTenths(1);
    now = secondsInHour();
    if (now < start) now += 3600;
  } while (!key && start + settings.secondsPerPicture > now);
  return key;
}

// ---- time

uint16_t Viewer::secondsInHour() {
  DateTime t = m_.now();
  return uint16_t(t.minute * 60 + t.second);
}

// Waits n tenths of a second by adding up the changes in the clock's hundredths, calling idle
// between readings.
void Viewer::delayTenths(int n) {
  int previous = m_.now().hundredths;
  const int target = std::min(previous + 10 * n, 65000);
  int elapsed = previous;
  while (elapsed < target) {
    m_.idle();
    int now = m_.now().hundredths;
    // The hundredths fall back to 0 each second. From 95 to 3 adds 100 and then -92, which makes
    // the 8 that passed.
    if (now < previous) elapsed += 100;
    elapsed += now - previous;
    previous = now;
  }
}

// ---- PictureClient

void Viewer::print(std::string_view text) { m_.write(text); }

void Viewer::detailsScreen(std::string_view text) {
  m_.setVideoMode(startingMode);
  print(text);
  waitForEnterKey(m_);
}

void Viewer::endOfFileReport(std::string_view text) {
  // Once the picture's screen is set up, the rows read so far stay and the report goes over
  // them, so that the user sees what could be read; before that, the starting mode.
  if (!pictureScreen_) m_.setVideoMode(startingMode);
  print(text);
}

const uint8_t* Viewer::setUpDisplay(const PictureHeader& h, ColourMap& colours) {
  // Set before the mode changes, so that a report from here on goes over the picture and does not
  // clear it.
  pictureScreen_ = true;
  const uint8_t* pixelMap = piktor::setUpDisplay(m_, settings, table, h, colours, screen);
  // Without a canvas showAndWait plays no further images, so a file that is not GIF89a shows its
  // first alone.
  if (picture.version89a) startCanvas(h, pixelMap);
  return pixelMap;
}

void Viewer::emitRow(uint16_t row, RowState& rows) {
  // Later images are laid over these pixels, so each row of the first is kept as well as drawn.
  if (canvas_.active) keepRow(row, rows);
  piktor::emitRow(m_, screen, row, rows);
}

void Viewer::fileLayerError(std::string_view text) {
  std::string line = std::string(kFileLayerTag) + " Error: " + std::string(text);
  for (char c : line) m_.teletype(uint8_t(c));
  m_.exit(1);
}

// ---- the program

int Viewer::run(std::string_view commandTail) {
  // Taken before anything changes the mode, as it is what the program goes back to on leaving.
  startingMode = m_.videoMode();
  settings = ViewerSettings{};
  // The table is filled before the command line is read, because the parser is given it along with
  // the settings.
  buildModeTable(table, settings, m_.driverPresent(), m_.driverModes());
  std::string messages;
  const bool error = parseViewerCommandLine(commandTail, settings, table, commandSpec, messages);
  // Printed before the error is acted on, so that the user sees the messages in either case.
  print(messages);
  normaliseListSpec();
  if (error) return 1;

  // Without the menu this is a slide show of the files matching commandSpec. It returns 2 when
  // none was given, 3 when none matches and 0 at its end.
  if (!settings.menuMode) {
    if (commandSpec.empty()) {
      print("No file specified\r\n");
      return 2;
    }
    auto [name, status] = findFile(false, commandSpec);
    if (status != 0) {
      print(commandSpec + " - file(s) not found\r\n");
      return 3;
    }
    // The search is taken up again after each picture, so it is saved around the display.
    for (;;) {
      FileSearch saved = search_;
      std::string savedDirectory = searchDirectory_;
      // A key ends the whole show, not just this picture.
      if (showAndWait(name)) break;
      search_ = saved;
      searchDirectory_ = savedDirectory;
      std::tie(name, status) = findFile(true, commandSpec);
      if (status != 0) break;
    }
    if (!settings.keepScreen) m_.setVideoMode(startingMode);
    return 0;
  }
  directoryScreen();
  return commandLoop();
}

// Takes one key at a time until Esc or Q. Each dialogue clears to the title screen first and draws
// the directory again after it, so that changed settings show at once.
int Viewer::commandLoop() {
  for (;;) {
    const int k = readKey(m_);
    switch (k) {
      case kKeyEsc:
      case 'Q':
      case 'q':
        m_.setVideoMode(startingMode);
        return 0;
      case 'D':
      case 'd':
        titleScreen();
        print("\r\nEnter pathname of files to list: ");
        editLine(m_, settings.listSpec);
        print("\r\n");
        waitForEnter(m_);
        // The edited text must be put in order before directoryScreen lists by it.
        normaliseListSpec();
        directoryScreen();
        break;
      case 'M':
      case 'm':
        titleScreen();
        displayModeDialogue(m_, settings, table);
        directoryScreen();
        break;
      case 'O':
      case 'o':
        titleScreen();
        optionsDialogue(m_, settings);
        directoryScreen();
        break;
      case 'S':
      case 's':
        titleScreen();
        scalingDialogue(m_, settings);
        directoryScreen();
        break;
      default:
        // File numbers start at 1, so 0 cannot begin a pattern and sounds the bell like any
        // unknown key.
        if (k >= '1' && k <= '9')
          runPictureList(readPictureList(k));
        else
          m_.writeChar(kBell);
        break;
    }
  }
}

}  // namespace piktor
