// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// GIF reading for the viewer: the buffered file reader, the header and global colour
// table, and the LZW decoder that hands finished rows to the display side. GIF87a files
// are read as that format is; GIF89a files too, with their extension blocks read before
// the image (the graphic control's transparent colour shows as the background; comments,
// application and text blocks are skipped) and local colour tables; frames.h reads the
// images that follow the first.
//
// The decoder works in stages, each with its own limit: sub-blocks (length byte, at most
// 255 data bytes, gathered into one run of codeBytes), codes (at most 12 bits, read with one
// word load), strings (copied whole from where they were last written, or expanded through
// the prefix/suffix tables into pixelStack, never longer than the stack) and rows (never
// wider than the row buffer). Nothing here touches the PC; the caller supplies a
// PictureClient for the screen and the console.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace piktor {

constexpr size_t kReadBufferSize = 8000;   // one DOS read per refill
constexpr size_t kMaxFileName = 90;
constexpr int kMaxCodeSize = 12;
constexpr size_t kCodeTableSize = size_t(1) << kMaxCodeSize;   // 4096 entries
// The longest string a 12-bit table can hold is 4096 pixels; one more slot holds the
// first pixel appended in the "code not yet defined" case.
constexpr size_t kPixelStackSize = kCodeTableSize + 1;
constexpr size_t kRowBufferSize = 4096;
constexpr int kLargestMinCodeSize = kMaxCodeSize - 1;   // codeSize starts one above it
// Data bytes gathered from the sub-blocks at a time, and the slack behind them that lets
// a code be read with one 8-byte load however near the end it lies.
constexpr size_t kCodeBytesSize = 4096;
constexpr size_t kCodeBytesSlack = 8;
// The latest pixels written, as stored, from which long known strings are copied; it
// slides down when full.
constexpr size_t kHistorySize = size_t(256) << 10;
constexpr uint32_t kNowhere = UINT32_MAX;   // a string not (or no longer) in the history

// Where the reader's bytes come from: a DOS file, or memory (tests, fuzzing, benchmarks).
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to n bytes; 0 at the end. A failure returns 0 and sets dosError.
  virtual size_t read(uint8_t* dst, size_t n, int& dosError) = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t read(uint8_t* dst, size_t n, int& dosError) override;

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

class HostFileSource : public ByteSource {
 public:
  explicit HostFileSource(std::FILE* f) : file_(f) {}
  ~HostFileSource() override;
  size_t read(uint8_t* dst, size_t n, int& dosError) override;

 private:
  std::FILE* file_;
};

// Opens a host file for reading; nullptr with dosError set when it cannot be opened.
std::unique_ptr<ByteSource> openHostFile(const std::filesystem::path& path, int& dosError);

struct ReadBuffer {
  std::array<uint8_t, kReadBufferSize> data{};
  uint16_t readPos = 0;
  uint16_t readCount = 0;
  int16_t atEnd = 0;       // flag
  uint16_t readError = 0;  // DOS error of the last failed open or read
  uint8_t lastByte = 0;
  std::string fileName;
  std::unique_ptr<ByteSource> source;   // the open file, if any
};

struct PictureHeader {
  uint16_t screenWidth = 0, screenHeight = 0;
  int16_t hasGlobalMap = 0;   // flag
  uint8_t colourResolution = 0;
  uint8_t bitsPerPixel = 0;
  uint16_t colourCount = 0;
  uint16_t colourMask = 0;
  uint8_t background = 0;
  uint16_t imageLeft = 0, imageTop = 0, imageWidth = 0, imageHeight = 0;
  int16_t interlaced = 0;     // flag
  uint8_t minCodeSize = 0;
};

// The graphic control extension of a GIF89a image.
struct GraphicControl {
  uint8_t disposal = 0;       // after the image: 0, 1 leave it, 2 the background, 3 as before
  int16_t transparent = -1;   // the colour index not drawn (-1: none)
  uint16_t delay = 0;         // hundredths of a second before the next image
};

struct ColourEntry {
  uint8_t red = 0, green = 0, blue = 0, spare = 0;
};
using ColourMap = std::array<ColourEntry, 256>;

// Each table entry's string in one word: its first kStringHead pixels as stored (all of
// a short string) in the low bytes and its length in the top 16 bits. Length 0 marks an
// entry whose chain may run through stale or undefined entries (valid pictures make none):
// it is always expanded through prefix/suffix.
constexpr uint32_t kStringHead = 6;

struct LzwDecoder {
  int codeSize = 0;
  uint16_t clearCode = 0, endCode = 0, nextFree = 0, codeLimit = 0;
  std::array<uint16_t, kCodeTableSize> prefix{};
  std::array<uint8_t, kCodeTableSize> suffix{};   // as stored, through the pixel map
  std::array<uint64_t, kCodeTableSize> strings{};
  std::array<uint32_t, kCodeTableSize> positions{};   // where a long string was last written
  std::array<uint8_t, kPixelStackSize> pixelStack{};
  uint8_t firstPixel = 0;   // as stored
  uint16_t oldCode = 0;
  int bitOffset = 0;
  int blockLeft = 0;
  bool terminated = false;   // the zero-length block that ends the data has been read
  std::array<uint8_t, kCodeBytesSize + kCodeBytesSlack> codeBytes{};
  std::vector<uint8_t> history;   // kHistorySize once the first picture is decoded
};

struct RowState {
  std::array<uint8_t, kRowBufferSize> buffer{};
  uint16_t rowX = 0;
  uint16_t rowY = 0;
  int pass = 0;
  bool abort = false;
};

// Everything the reading layer keeps from one picture to the next.
struct GifPicture {
  ReadBuffer input;
  PictureHeader header;
  ColourMap colourMap{};
  LzwDecoder lzw;
  RowState rows;
  // GIF89a: the version, the first image's graphic control, and the file's global colour
  // table as read (colourMap is changed by the display set-up, and by a local table).
  bool version89a = false;
  GraphicControl control;
  bool firstLocalMap = false;   // the first image has a colour table of its own
  bool hasGlobalMap = false;
  uint16_t globalCount = 0;
  ColourMap globalMap{};
  // The display's pixelMap with the transparent colour turned into the background's.
  std::array<uint8_t, 256> transparentMap{};
};

// The display and console side of a picture.
class PictureClient {
 public:
  virtual ~PictureClient() = default;
  // Console text at the cursor of whatever screen shows.
  virtual void print(std::string_view text) = 0;
  // Switch to the starting mode, print the details text, wait for Enter.
  virtual void detailsScreen(std::string_view text) = 0;
  // Print the end-of-file report: over the rows drawn so far once the display is set up,
  // else in the starting mode.
  virtual void endOfFileReport(std::string_view text) = 0;
  // Display set-up and scaling once the header is known; returns the 256-byte pixelMap
  // the decoder translates every pixel through. The colour map may be changed in place.
  virtual const uint8_t* setUpDisplay(const PictureHeader& header, ColourMap& colours) = 0;
  // One complete row (0-based, picture order) in rows.buffer; may set rows.abort.
  virtual void emitRow(uint16_t row, RowState& rows) = 0;
  // An internal consistency error of the file layer; does not return.
  virtual void fileLayerError(std::string_view text) = 0;
};

// How a picture ended; the viewer only cares that it did, tests look closer.
enum class DecodeEnd {
  NotGif,          // signature refused
  BadWidth,        // width 0 or above the row buffer
  EndCode,
  ZeroBlock,       // a zero-length sub-block before the end code
  EndOfFile,       // data cut short (reported)
  Aborted,         // Esc, or the picture passed the bottom of the screen
  PassesDone,      // fourth interlace pass complete
  BadCodeSize,     // minimum code size too large for 12-bit codes
  NoImage,         // a GIF89a file that ends before any image
};

// The file layer. A second open, or a close/read without an open file, goes to
// client.fileLayerError; a client of nullptr means such errors cannot happen in the caller.
uint16_t openPicture(GifPicture& pic, std::string_view name, std::unique_ptr<ByteSource> source,
                     int openError, PictureClient* client = nullptr);
void closePicture(GifPicture& pic, PictureClient* client = nullptr);
// The next byte, with the end-of-file report when the file is used up.
uint8_t readByte(GifPicture& pic, PictureClient& client);
uint16_t readWord(GifPicture& pic, PictureClient& client);

// Header, details screen, display set-up and image data.
DecodeEnd decodePicture(GifPicture& pic, PictureClient& client, bool showDetails);

// The texts the reader prints.
std::string detailsText(const PictureHeader& h, std::string_view fileName);
std::string endOfFileText(std::string_view fileName);

// GIF89a blocks: the extension introducer, the graphic control label, the trailer.
constexpr uint8_t kExtensionIntroducer = 0x21, kGraphicControlLabel = 0xF9, kTrailer = 0x3B;
// A graphic control block's fields from its first data sub-block.
GraphicControl graphicControl(const uint8_t* block, size_t size);

constexpr std::string_view kNotGifMessage = " Error: File not in GIF format\r\n";
constexpr std::string_view kBadWidthMessage = "Internal Error-contact author\r\n";
constexpr std::string_view kFileLayerTag = "GIFREAD";

}  // namespace piktor
