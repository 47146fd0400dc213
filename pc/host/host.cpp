#include "pc/host/host.h"

#include <filesystem>

#include "pc/host/headless.h"
#include "pc/host/window.h"
#include "pc/machine.h"

namespace pc {
namespace {

std::filesystem::path executableFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) self = std::filesystem::absolute(argv0, ec);
  return self.parent_path();
}

}  // namespace

std::unique_ptr<Host> makeHost(const Environment& env, const std::string& programName,
                               const WindowLook& look) {
  if (env.headless())
    return std::make_unique<HeadlessHost>(HeadlessSetup::fromEnvironment(env, programName));
  return std::make_unique<WindowHost>(env, programName, look);
}

int runProgram(const std::string& programName, int argc, char** argv,
               const std::function<int(Machine&, const std::vector<std::string>& args)>& body) {
  return runProgram(programName, WindowLook{}, argc, argv, body);
}

int runProgram(const std::string& programName, const WindowLook& look, int argc, char** argv,
               const std::function<int(Machine&, const std::vector<std::string>& args)>& body) {
  Environment env = Environment::fromProcess();
  Machine machine(env);
  std::error_code ec;
  machine.files.setCurrentDirectory(std::filesystem::current_path(ec));
  machine.programFolder = executableFolder(argc > 0 ? argv[0] : nullptr).string();

  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

  std::unique_ptr<Host> host = makeHost(env, programName, look);
  machine.attach(host.get());
  int status = 0;
  try {
    host->begin(machine);
    status = body(machine, args);
  } catch (const Shutdown& s) {
    status = s.status;
  }
  host->finish(machine, status);
  machine.attach(nullptr);
  return status;
}

}  // namespace pc
