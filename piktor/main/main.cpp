// PIKTOR: the GIF87a picture viewer, on the emulated PC.
#include <string>
#include <vector>

#include "desktop/window_look.h"
#include "pc/host/host.h"
#include "pc/machine.h"
#include "piktor/browse/viewer.h"

int main(int argc, char** argv) {
  return pc::runProgram("piktor", desktop::piktorLook(), argc, argv, [](pc::Machine& m, const std::vector<std::string>& args) {
    // DOS hands the program its command tail as one text.
    std::string tail;
    for (size_t i = 0; i < args.size(); ++i) tail += (i ? " " : "") + args[i];
    auto viewer = std::make_unique<piktor::Viewer>(m);
    return viewer->run(tail);
  });
}
