// SPDX-License-Identifier: GPL-3.0-or-later
// The LZW image data, in stages: sub-blocks -> codes -> strings -> rows.
//
// Sub-blocks are gathered into one run of bytes, so that a code is one unaligned word load
// and a shift. Strings are written into the history of the pixels stored so far. Each table
// entry keeps its length and first pixels in one word (all of a short string), and where a
// long one was last written: a known string is written whole from its word and the
// history. An entry is known when it was built on a known string since the last clear, so
// its chain is acyclic and ends at a root; anything else (a code not yet defined that is
// not the next one, a chain through stale entries, a long string that slid out of the
// history) is expanded through prefix/suffix into pixelStack, the chain bounded by the
// stack, exactly as the tables say. Both ways give the same pixels. Pixels in the tables
// (suffix, firstPixel, string words) are kept as stored, already translated through pixelMap.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "piktor/gif/image_data.h"
#include "piktor/gif/reader_inline.h"

namespace piktor {
namespace {

constexpr uint16_t kPassStep[4] = {8, 8, 4, 2};
constexpr uint16_t kPassStart[4] = {0, 4, 2, 1};

// Strings are copied in chunks, which may run past the string's end into free history.
constexpr uint32_t kCopyChunk = 16;
// Free history one string needs: the longest string and a chunk of overrun.
constexpr uint32_t kStringRoom = uint32_t(kPixelStackSize) + kCopyChunk;
// What stays when the history slides down: the current row and every string just written.
constexpr uint32_t kHistoryKept = 32u << 10;
static_assert(kHistoryKept >= kRowBufferSize + kPixelStackSize);
static_assert(kHistoryKept + 2 * kStringRoom <= kHistorySize);

// ---- string words: the first kStringHead pixels in the low bytes, the length on top
constexpr int kLengthShift = 48;
static_assert(kStringHead * 8 <= kLengthShift);
constexpr uint64_t kOneLonger = uint64_t(1) << kLengthShift;

inline uint32_t stringLength(uint64_t word) { return uint32_t(word >> kLengthShift); }
inline uint8_t firstOf(uint64_t word) { return uint8_t(word); }
inline uint64_t rootWord(uint8_t pixel) { return pixel | kOneLonger; }

// The word of the string one pixel longer than the given one.
inline uint64_t extended(uint64_t word, uint8_t pixel) {
  const uint32_t length = stringLength(word);
  const uint64_t added = length < kStringHead ? uint64_t(pixel) << (8 * length) : 0;
  return (word | added) + kOneLonger;
}

// Writes a whole string word: the head and, past the end of the string, what follows it
// (the history has room there, and later output overwrites it).
inline void storeWord(uint8_t* dst, uint64_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(dst, &word, sizeof word);
  } else {
    for (uint32_t i = 0; i < kStringHead; ++i) dst[i] = uint8_t(word >> (8 * i));
  }
}

// Copies n bytes from src to dst, where src + n <= dst: a chunk may read bytes the copy has
// already written, but those land beyond the string, where later output overwrites them.
inline void copyString(uint8_t* dst, const uint8_t* src, uint32_t n) {
  for (uint32_t i = 0; i < n; i += kCopyChunk) std::memmove(dst + i, src + i, kCopyChunk);
}

// Writes a known string: its word, then what lies beyond the head from src.
inline void writeString(uint8_t* dst, uint64_t word, const uint8_t* src) {
  storeWord(dst, word);
  const uint32_t length = stringLength(word);
  if (length > kStringHead) copyString(dst + kStringHead, src + kStringHead, length - kStringHead);
}

// The image data and its decoding for one picture. The working state lives in members of
// this object while the loop runs and is written back to the records when it ends.
class ImageDecoder {
 public:
  ImageDecoder(GifPicture& pic, PictureClient& client, const uint8_t* pixelMap)
      : in_(pic.input), lzw_(pic.lzw), rows_(pic.rows), h_(pic.header), client_(client),
        pixelMap_(pixelMap) {}

  DecodeEnd run();

 private:
  // ---- sub-blocks: more data bytes behind those not yet read, until codeBytes is full
  // or the data ends (a zero-length block, or the end of the file)
  void gather() {
    uint8_t* const bytes = lzw_.codeBytes.data();
    const size_t from = bitPos_ >> 3;
    available_ -= from;
    std::memmove(bytes, bytes + from, available_);
    bitPos_ &= 7;
    while (available_ < kCodeBytesSize && dataLeft_) {
      if (blockLeft_ == 0) {
        uint8_t length;
        if (!rawByte(in_, length)) {
          dataEnded(DecodeEnd::EndOfFile);
        } else if (length == 0) {
          dataEnded(DecodeEnd::ZeroBlock);
        } else {
          blockLeft_ = length;
        }
        continue;
      }
      if (in_.readPos >= in_.readCount && !refillBuffer(in_)) {
        dataEnded(DecodeEnd::EndOfFile);
        continue;
      }
      size_t n = std::min<size_t>(blockLeft_, kCodeBytesSize - available_);
      n = std::min<size_t>(n, size_t(in_.readCount - in_.readPos));
      std::memcpy(bytes + available_, in_.data.data() + in_.readPos, n);
      in_.readPos = uint16_t(in_.readPos + n);
      blockLeft_ -= int(n);
      available_ += n;
    }
  }

  void dataEnded(DecodeEnd why) {
    dataLeft_ = false;
    dataEnd_ = why;
  }

  // ---- codes: least significant bit first; a code that the data cannot complete ends
  // decoding (quietly at a zero-length block, with the report at the end of the file)
  [[gnu::always_inline]] bool nextCode(uint16_t& code) {
    if (((bitPos_ + size_t(codeSize_) - 1) >> 3) >= available_ && !moreCodeBytes()) return false;
    uint64_t word;
    std::memcpy(&word, lzw_.codeBytes.data() + (bitPos_ >> 3), sizeof word);
    code = uint16_t((word >> (bitPos_ & 7)) & ((1u << codeSize_) - 1));
    bitPos_ += size_t(codeSize_);
    return true;
  }

  [[gnu::noinline]] bool moreCodeBytes() {
    gather();
    if (((bitPos_ + size_t(codeSize_) - 1) >> 3) < available_) return true;
    if (dataEnd_ == DecodeEnd::EndOfFile) client_.endOfFileReport(endOfFileText(in_.fileName));
    end_ = dataEnd_;
    return false;
  }

  void resetTable() {
    codeSize_ = h_.minCodeSize + 1;
    clearCode_ = uint16_t(1u << h_.minCodeSize);
    endCode_ = uint16_t(clearCode_ + 1);
    nextFree_ = uint16_t(clearCode_ + 2);
    codeLimit_ = uint16_t(2 * clearCode_);
  }

  // ---- strings
  // Makes room for one more string, sliding the history down when it is nearly full.
  // Long strings that slide out are expanded through the tables when they come again.
  void makeRoom() {
    if (out_ + kStringRoom <= kHistorySize) return;
    const uint32_t shift = out_ - kHistoryKept;
    std::memmove(history_, history_ + shift, kHistoryKept);
    out_ -= shift;
    rowEnd_ -= shift;
    oldPosition_ -= shift;
    for (uint32_t& p : lzw_.positions) {
      if (p != kNowhere) p = p >= shift ? p - shift : kNowhere;
    }
  }

  // The table entry that follows the string written last with the given first pixel.
  void defineEntry(uint8_t pixel) {
    lzw_.prefix[nextFree_] = oldCode_;
    lzw_.suffix[nextFree_] = pixel;
    lzw_.strings[nextFree_] = oldKnown_ ? extended(oldWord_, pixel) : 0;
    lzw_.positions[nextFree_] = oldPosition_;
    if (++nextFree_ >= codeLimit_ && codeSize_ < kMaxCodeSize) {
      ++codeSize_;
      codeLimit_ = uint16_t(codeLimit_ * 2);
    }
  }

  // The string of code through the tables, written at out_; returns its length. A code
  // not yet defined is the previous string followed by its own first pixel. Every chain
  // ends at a root or when the stack is full, whatever the table holds.
  [[gnu::noinline]] uint32_t expandChain(uint16_t code) {
    uint8_t* const stack = lzw_.pixelStack.data();
    const uint16_t* const prefix = lzw_.prefix.data();
    const uint8_t* const suffix = lzw_.suffix.data();
    size_t sp = kPixelStackSize;
    uint16_t c = code;
    if (code >= nextFree_) {
      stack[--sp] = firstPixel_;
      c = oldCode_;
    }
    while (c >= clearCode_ && sp > 1) {
      stack[--sp] = suffix[c];
      c = prefix[c];
    }
    firstPixel_ = pixelMap_[c & h_.colourMask];
    stack[--sp] = firstPixel_;
    const uint32_t length = uint32_t(kPixelStackSize - sp);
    std::memcpy(history_ + out_, stack + sp, length);
    return length;
  }

  // ---- strings, the common case: known strings one after another, with the working
  // state in registers. Returns true with code the next code still to decode (not a known
  // string, or no room left for it), or false with code decoded and the row, the history
  // or the code bytes needing attention before the next one is read.
  [[gnu::always_inline]] bool knownStrings(uint16_t& code) {
    // Where the loop must stop: the end of the row, or the history's last room for a string.
    const uint32_t stop = std::min<uint32_t>(rowEnd_, uint32_t(kHistorySize - kStringRoom));
    uint32_t out = out_;
    if (out >= stop) return true;
    uint8_t* const history = history_;
    uint64_t* const strings = lzw_.strings.data();
    uint32_t* const positions = lzw_.positions.data();
    uint16_t* const prefix = lzw_.prefix.data();
    uint8_t* const suffix = lzw_.suffix.data();
    const uint8_t* const codeBytes = lzw_.codeBytes.data();
    // The last bit position from which a code of any width lies within the bytes gathered.
    const ptrdiff_t bitLimit = ptrdiff_t(available_ * 8) - kMaxCodeSize;
    size_t bitPos = bitPos_;
    int codeSize = codeSize_;
    uint16_t nextFree = nextFree_, codeLimit = codeLimit_;
    uint16_t c = code, oldCode = oldCode_;
    uint32_t oldPosition = oldPosition_;
    uint64_t oldWord = oldWord_;
    bool pending = true;   // c is still to decode
    for (;;) {
      const uint64_t word = strings[c];
      const uint32_t length = stringLength(word);
      if (c >= nextFree || length == 0) break;
      if (length > kStringHead) {
        const uint32_t from = positions[c];
        if (from == kNowhere) break;
        writeString(history + out, word, history + from);
        positions[c] = out;   // the latest copy stays in the history longest
      } else {
        storeWord(history + out, word);
      }
      if (nextFree < kCodeTableSize) {
        prefix[nextFree] = oldCode;
        suffix[nextFree] = firstOf(word);
        strings[nextFree] = extended(oldWord, firstOf(word));
        positions[nextFree] = oldPosition;
        if (++nextFree >= codeLimit && codeSize < kMaxCodeSize) {
          ++codeSize;
          codeLimit = uint16_t(codeLimit * 2);
        }
      }
      oldCode = c;
      oldPosition = out;
      oldWord = word;
      out += length;
      if (out >= stop || ptrdiff_t(bitPos) > bitLimit) {
        pending = false;
        break;
      }
      uint64_t bits;
      std::memcpy(&bits, codeBytes + (bitPos >> 3), sizeof bits);
      c = uint16_t((bits >> (bitPos & 7)) & ((1u << codeSize) - 1));
      bitPos += size_t(codeSize);
    }
    code = c;
    bitPos_ = bitPos;
    out_ = out;
    codeSize_ = codeSize;
    nextFree_ = nextFree;
    codeLimit_ = codeLimit;
    oldCode_ = oldCode;
    oldPosition_ = oldPosition;
    oldWord_ = oldWord;
    firstPixel_ = firstOf(oldWord);
    return pending;
  }

  // ---- strings, every case
  void decodeString(uint16_t code) {
    const uint32_t at = out_;
    const uint64_t word = lzw_.strings[code];
    const uint32_t from = lzw_.positions[code];
    uint32_t length;
    uint64_t written = 0;   // the word of what is written, when it is a known string
    if (code < nextFree_ && stringLength(word) != 0 &&
        (stringLength(word) <= kStringHead || from != kNowhere)) {
      writeString(history_ + at, word, history_ + from);
      written = word;
      length = stringLength(word);
    } else if (code >= nextFree_ && oldKnown_) {
      // The previous string and its own first pixel, right behind it.
      written = extended(oldWord_, firstOf(oldWord_));
      writeString(history_ + at, written, history_ + oldPosition_);
      length = stringLength(written);
      history_[at + length - 1] = firstOf(oldWord_);
    } else {
      length = expandChain(code);
      if (code < nextFree_) written = word;   // known, if its string slid out of the history
    }
    firstPixel_ = history_[at];
    out_ = at + length;
    if (nextFree_ < kCodeTableSize) defineEntry(firstPixel_);
    // What was just written is the code's own string when the code is defined (a code
    // beyond the next free one is not); the next entry builds on it if it is known.
    oldKnown_ = code < nextFree_ && stringLength(written) != 0;
    if (oldKnown_) lzw_.positions[code] = at;
    oldCode_ = code;
    oldPosition_ = at;
    oldWord_ = written;
  }

  // The code after a clear code: one pixel, whatever the code.
  void firstAfterClear(uint16_t code) {
    const uint32_t at = out_;
    firstPixel_ = pixelMap_[code & h_.colourMask];
    history_[at] = firstPixel_;
    out_ = at + 1;
    oldKnown_ = code < clearCode_;
    oldCode_ = code;
    oldPosition_ = at;
    oldWord_ = rootWord(firstPixel_);
  }

  // ---- rows: false when decoding must end
  bool nextRow() {
    if (!h_.interlaced) {
      ++rows_.rowY;
      return true;
    }
    uint32_t y = uint32_t(rows_.rowY) + kPassStep[rows_.pass];
    // Passes that hold no row of a short picture are skipped, as the interlace order
    // demands; otherwise the rows of a picture under five rows high would land below it.
    while (y >= h_.imageHeight) {
      if (++rows_.pass > 3) return false;
      y = kPassStart[rows_.pass];
    }
    rows_.rowY = uint16_t(y);
    return true;
  }

  // Hands every row the output has completed to the client.
  [[gnu::noinline]] bool completeRows() {
    while (rowEnd_ <= out_) {
      std::memcpy(rows_.buffer.data(), history_ + rowEnd_ - width_, width_);
      rows_.rowX = uint16_t(width_);
      client_.emitRow(rows_.rowY, rows_);
      rows_.rowX = 0;
      rowEnd_ += width_;
      if (!nextRow()) {
        end_ = DecodeEnd::PassesDone;
        return false;
      }
      if (rows_.abort) {
        end_ = DecodeEnd::Aborted;
        return false;
      }
    }
    return true;
  }

  void writeBack() {
    lzw_.codeSize = codeSize_;
    lzw_.clearCode = clearCode_;
    lzw_.endCode = endCode_;
    lzw_.nextFree = nextFree_;
    lzw_.codeLimit = codeLimit_;
    lzw_.bitOffset = int(bitPos_ & 7);
    lzw_.blockLeft = blockLeft_;
    lzw_.terminated = !dataLeft_ && dataEnd_ == DecodeEnd::ZeroBlock;
    lzw_.oldCode = oldCode_;
    lzw_.firstPixel = firstPixel_;
    // The row being filled, as far as it got, unless decoding ended on a row boundary.
    const bool rowBoundary = end_ == DecodeEnd::PassesDone || end_ == DecodeEnd::Aborted;
    const uint32_t filled = rowBoundary ? 0 : out_ - (rowEnd_ - width_);
    std::memcpy(rows_.buffer.data(), history_ + rowEnd_ - width_, filled);
    rows_.rowX = uint16_t(filled);
  }

  ReadBuffer& in_;
  LzwDecoder& lzw_;
  RowState& rows_;
  const PictureHeader& h_;
  PictureClient& client_;
  const uint8_t* pixelMap_;
  DecodeEnd end_ = DecodeEnd::EndCode;
  bool dataLeft_ = true;                      // more sub-blocks may follow
  DecodeEnd dataEnd_ = DecodeEnd::EndOfFile;   // why they do not, once they do not
  // working copies of the LzwDecoder fields
  int codeSize_ = 0;
  uint16_t clearCode_ = 0, endCode_ = 0, nextFree_ = 0, codeLimit_ = 0;
  uint16_t oldCode_ = 0;
  uint8_t firstPixel_ = 0;   // first pixel of the string decoded last, as stored
  size_t bitPos_ = 0;        // next code's bit in codeBytes
  size_t available_ = 0;     // data bytes in codeBytes
  int blockLeft_ = 0;
  // the history: next free position, and where the row being filled ends
  uint8_t* history_ = nullptr;
  uint32_t out_ = 0;
  uint32_t rowEnd_ = 0;
  uint32_t width_ = 0;
  // The string written last: known (the old code's own string, of a known entry), where
  // it is and its word. Nothing is known before the first string.
  bool oldKnown_ = false;
  uint32_t oldPosition_ = 0;
  uint64_t oldWord_ = 0;
};

DecodeEnd ImageDecoder::run() {
  lzw_.terminated = false;
  if (h_.minCodeSize > kLargestMinCodeSize) return DecodeEnd::BadCodeSize;
  resetTable();
  width_ = h_.imageWidth;
  rows_.rowX = rows_.rowY = 0;
  rows_.pass = 0;
  rows_.abort = false;
  lzw_.history.resize(kHistorySize);
  history_ = lzw_.history.data();
  // A stream that does not start with a clear code decodes against a fresh table.
  lzw_.prefix.fill(0);
  lzw_.suffix.fill(pixelMap_[0]);
  lzw_.positions.fill(kNowhere);
  for (uint32_t c = 0; c < kCodeTableSize; ++c)
    lzw_.strings[c] = c < clearCode_ ? rootWord(pixelMap_[c & h_.colourMask]) : 0;
  out_ = 0;
  rowEnd_ = width_;
  uint16_t code;
  if (!nextCode(code)) {
    writeBack();
    return end_;
  }
  for (;;) {
    if (oldKnown_ && !knownStrings(code)) {
      if (out_ >= rowEnd_ && !completeRows()) break;
      if (!nextCode(code)) break;
      continue;
    }
    if (code == endCode_) break;
    makeRoom();
    if (code == clearCode_) {
      resetTable();
      if (!nextCode(code)) break;
      firstAfterClear(code);
    } else {
      decodeString(code);
    }
    if (out_ >= rowEnd_ && !completeRows()) break;
    if (!nextCode(code)) break;
  }
  writeBack();
  return end_;
}

}  // namespace

DecodeEnd decodeImageData(GifPicture& pic, PictureClient& client, const uint8_t* pixelMap) {
  return ImageDecoder(pic, client, pixelMap).run();
}

}  // namespace piktor
