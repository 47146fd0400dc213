// SPDX-License-Identifier: GPL-3.0-or-later
// Writes each argument on its own line to the file named by PC_DEVICES_ECHO and exits
// with the number of arguments, so a test can see exactly what was started.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const char* out = std::getenv("PC_DEVICES_ECHO");
  if (!out) return 100;
  std::FILE* f = std::fopen(out, "w");
  if (!f) return 101;
  for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
  std::fclose(f);
  return argc - 1;
}
