// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for a print command (and for lp): what a test sets in the environment says
// what it does.
//   PRINT_READER_ARGS  file: its arguments, one a line
//   PRINT_READER_OUT   file: what comes on its input is appended there
//   PRINT_READER_COPY  folder: each argument that names a file is copied there (as lp
//                      would take it)
//   PRINT_READER_TAKE  n: reads only n bytes, then ends
//   PRINT_READER_SLOW  ms: a small pipe, and that long a rest after every 512 bytes
//   PRINT_READER_FIFO  path: reads that named pipe instead of its input, from before a
//                      writer comes (so the pipe is small from the first byte) until the
//                      writer has gone
//   PRINT_READER_SLEEP s: rests that long before ending
//   PRINT_READER_EXIT  the exit status
//   PRINT_READER_SAY   text: written on its standard output, as lp tells its request id
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {
const char* setting(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}
}  // namespace

int main(int argc, char** argv) {
  if (const char* args = setting("PRINT_READER_ARGS")) {
    std::ofstream f(args);
    for (int i = 1; i < argc; ++i) f << argv[i] << '\n';
  }
  if (const char* folder = setting("PRINT_READER_COPY")) {
    for (int i = 1; i < argc; ++i) {
      std::error_code ec;
      const std::filesystem::path p(argv[i]);
      if (std::filesystem::is_regular_file(p, ec))
        std::filesystem::copy_file(p, std::filesystem::path(folder) / p.filename(), ec);
    }
  }
  int input = 0;
  const char* fifo = setting("PRINT_READER_FIFO");
  if (fifo && (input = open(fifo, O_RDONLY | O_NONBLOCK)) < 0) return 102;
  const char* slow = setting("PRINT_READER_SLOW");
  if (slow) fcntl(input, F_SETPIPE_SZ, 4096);
  const long take = setting("PRINT_READER_TAKE") ? std::atol(setting("PRINT_READER_TAKE")) : -1;
  if (const char* out = setting("PRINT_READER_OUT")) {
    std::FILE* f = std::fopen(out, "ab");
    char buf[512];
    long total = 0;
    for (;;) {
      const size_t want = take >= 0 ? size_t(std::min<long>(long(sizeof buf), take - total)) : sizeof buf;
      if (want == 0) break;
      const ssize_t n = read(input, buf, want);
      if (fifo && (n < 0 || (n == 0 && total == 0))) {   // no writer yet, or nothing yet
        pollfd p{input, POLLIN, 0};
        if (n == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else poll(&p, 1, 100);
        continue;
      }
      if (n <= 0) break;
      std::fwrite(buf, 1, size_t(n), f);
      std::fflush(f);
      total += n;
      if (slow) std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(slow)));
    }
    std::fclose(f);
  }
  if (const char* say = setting("PRINT_READER_SAY")) std::printf("%s\n", say);
  if (const char* s = setting("PRINT_READER_SLEEP"))
    std::this_thread::sleep_for(std::chrono::milliseconds(long(std::atof(s) * 1000)));
  return setting("PRINT_READER_EXIT") ? std::atoi(setting("PRINT_READER_EXIT")) : 0;
}
