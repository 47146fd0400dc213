#pragma once
// The printer port LPT1: its bytes go to PC_PRINTER, a file or device path or "|command".
#include <cstdio>
#include <string>
#include <string_view>

namespace pc {

class Printer {
 public:
  explicit Printer(std::string target = {});
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  bool open();                        // false: not ready (no target, cannot open)
  bool write(std::string_view bytes); // false: not ready; the port is closed then
  bool close();                       // false when the last bytes could not be delivered
  bool isOpen() const { return out_ != nullptr; }

 private:
  std::string target_;
  FILE* out_ = nullptr;
  bool pipe_ = false;
};

}  // namespace pc
