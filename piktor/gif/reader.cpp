// SPDX-License-Identifier: GPL-3.0-or-later
// The buffered file reader: 8000-byte blocks, one read each, and the short-file report.
#include <cerrno>

#include "piktor/gif/gif.h"
#include "piktor/gif/reader_inline.h"

namespace piktor {

// Feeds the decoder its bytes from memory or a host file. A ByteSource fills the block in
// ReadBuffer through refillBuffer, and readByte and readWord take bytes from that block by way of
// rawByte. openPicture must come first, as it installs the source and clears the position, count
// and end mark. A source returns 0 at its end, which refillBuffer turns into atEnd; a short block
// alone does not mean the end.
size_t MemorySource::read(uint8_t* dst, size_t n, int& /*dosError*/) {
  size_t take = std::min(n, size_ - pos_);
  std::copy(data_ + pos_, data_ + pos_ + take, dst);
  pos_ += take;
  return take;
}

HostFileSource::~HostFileSource() {
  if (file_) std::fclose(file_);
}

size_t HostFileSource::read(uint8_t* dst, size_t n, int& dosError) {
  size_t got = std::fread(dst, 1, n, file_);
  // An error behind some bytes is not reported with them; the caller gets those bytes first.
  if (got == 0 && std::ferror(file_)) dosError = 30;   // DOS "read fault"
  return got;
}

std::unique_ptr<ByteSource> openHostFile(const std::filesystem::path& path, int& dosError) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    dosError = 5;   // access denied, as DOS answers for a directory
    return nullptr;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    dosError = errno == EACCES ? 5 : 2;
    return nullptr;
  }
  dosError = 0;
  return std::make_unique<HostFileSource>(f);
}

bool refillBuffer(ReadBuffer& in) {
  // Emptied before the read, so that after a failure rawByte finds nothing left and tries again
  // instead of serving old bytes.
  in.readPos = 0;
  in.readCount = 0;
  if (!in.source) {
    in.atEnd = -1;
    return false;
  }
  int error = 0;
  size_t got = in.source->read(in.data.data(), in.data.size(), error);
  if (error) {
    in.readError = uint16_t(error);
    in.atEnd = -1;
    return false;
  }
  if (got == 0) {
    in.atEnd = -1;
    return false;
  }
  in.readCount = uint16_t(got);
  return true;
}

uint16_t openPicture(GifPicture& pic, std::string_view name, std::unique_ptr<ByteSource> source,
                     int openError, PictureClient* client) {
  ReadBuffer& in = pic.input;
  if (in.source && client) client->fileLayerError("Attempted open on already open file");
  in.fileName = std::string(name.substr(0, kMaxFileName));
  in.readPos = in.readCount = 0;
  in.atEnd = 0;
  in.lastByte = 0;
  in.source = std::move(source);
  // A null source always leaves an error here: openError, or 2 when the caller gave 0.
  in.readError = in.source ? 0 : uint16_t(openError ? openError : 2);
  return in.readError;
}

void closePicture(GifPicture& pic, PictureClient* client) {
  if (!pic.input.source && client) client->fileLayerError("Attempted close on file not open");
  pic.input.source.reset();
}

std::string endOfFileText(std::string_view fileName) {
  std::string t = "\aError: Unexpected End of file in file ";
  t += fileName;
  t += ". Press return\a";
  return t;
}

uint8_t readByte(GifPicture& pic, PictureClient& client) {
  ReadBuffer& in = pic.input;
  if (!in.source) client.fileLayerError("Attempted read on file not open");
  uint8_t b = 0;
  if (rawByte(in, b)) return b;
  client.endOfFileReport(endOfFileText(in.fileName));
  return 0;
}

uint16_t readWord(GifPicture& pic, PictureClient& client) {
  // Two statements fix the order, low byte first; within one expression the calls could run either
  // way round. Bytes 40h, 01h give 0140h, which is 320.
  uint8_t lo = readByte(pic, client);
  uint8_t hi = readByte(pic, client);
  return uint16_t(lo | hi << 8);
}

}  // namespace piktor
