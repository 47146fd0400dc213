// SPDX-License-Identifier: GPL-3.0-or-later
// A save of VESPRA.CFG that cannot be made, on a full disk or in a read-only folder, from
// the "C" menu and from "Save configuration and exit": the user is told "Error writing file
// VESPRA.CFG", the old file stays as it was with nothing left beside it, and the program goes
// on (the exit does not happen, so the settings can still be saved elsewhere).
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <functional>

#include "tests/pc_devices/file_size_limit.h"
#include "tests/status/status_fixture.h"
#include "vespra/console/names.h"
#include "vespra/main/status/status.h"
#include "vespra/settings/statusframe.h"
#include "vespra/startup/catalog.h"
#include "vespra/state/state.h"

namespace vespra::testing {
namespace {

// Runs body without the right to pass over file permissions when the test runs as root
// (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH taken out of this thread's effective set), so a
// read-only folder refuses the test as it refuses a user. False, and body not run, when they
// cannot be taken away.
bool withoutOverridingPermissions(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return true;
  }
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct saved[2]{}, reduced[2]{};
  if (::syscall(SYS_capget, &header, saved) != 0) return false;
  reduced[0] = saved[0];
  reduced[1] = saved[1];
  reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
  if (::syscall(SYS_capset, &header, reduced) != 0) return false;
  body();
  ::syscall(SYS_capset, &header, saved);
  return true;
}

class SaveFailure : public StatusTest {
 protected:
  void SetUp() override {
    StatusTest::SetUp();
    statusMenus = StatusMenus{};
    // The way back to the plot computes the planets.
    catalog = CatalogTables{};
    openCatalogFiles("");
    loadNameTables();
    loadCatalog();
    linkNames();
    viewState.fieldWidth = 180;
    writeFile(file(), old);
  }
  void TearDown() override {
    ::chmod(cwd().c_str(), 0755);
    catalog = CatalogTables{};
    StatusTest::TearDown();
  }
  std::filesystem::path file() const { return cwd() / "VESPRA.CFG"; }
  // Row 25 whenever it shows a message.
  void watchMessages() {
    host.onIdle = [this](pc::Machine&) {
      std::string r = rowText(25);
      while (!r.empty() && r.back() == ' ') r.pop_back();
      if (!r.empty() && (messages.empty() || messages.back() != r)) messages.push_back(r);
    };
  }
  std::vector<std::string> messages;
  const std::string old = padded("DENVER, CO", 33) +
                          "\r\n 39.45 \r\n 104.59 \r\nMST\r\n-7 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n-1 \r\n 0 \r\n 1 \r\n 2 \r\n";
};

TEST_F(SaveFailure, TheUserIsToldAndTheOldFileStays) {
  const struct {
    const char* name;
    std::function<bool(const std::function<void()>&)> failing;
  } failures[] = {
      // The first bytes of the new file already fail, as on a disk with no room left.
      {"a full disk", [](const std::function<void()>& body) { return pctest::withFileSizeLimit(40, body); }},
      {"a read-only folder",
       [this](const std::function<void()>& body) {
         ::chmod(cwd().c_str(), 0555);
         bool refused = false;
         const bool done = withoutOverridingPermissions([&] {
           refused = ::faccessat(AT_FDCWD, cwd().c_str(), W_OK, AT_EACCESS) != 0;
           if (refused) body();
         });
         ::chmod(cwd().c_str(), 0755);
         return done && refused;
       }},
  };
  const struct {
    const char* name;
    std::function<void()> save;
  } saves[] = {
      {"Save configuration", [this] {
         keys("ZCST\rC");
         key(pc::scan::Down);
         keys("\r");
       }},
      {"Save configuration and exit", [this] { keys("ZCST\rQS"); }},
  };
  for (const auto& failure : failures)
    for (const auto& save : saves) {
      SCOPED_TRACE(std::string(failure.name) + ", " + save.name);
      forget();
      messages.clear();
      observerSettings.date.clear();
      watchMessages();
      save.save();
      keys(" P");   // a key for the message, then the plot: the program is still there
      int16_t action = 0;
      bool ended = false;
      ASSERT_TRUE(failure.failing([&] {
        try {
          statusScreen(action);
        } catch (const pc::Shutdown&) {
          ended = true;
        }
      })) << "cannot make the save fail here";
      EXPECT_FALSE(ended) << "the program ended as if the settings were saved";
      EXPECT_GT(action, 0);
      EXPECT_NE(std::find(messages.begin(), messages.end(), "Error writing file VESPRA.CFG - press Enter:"),
                messages.end());
      EXPECT_EQ(beeps(), 1u);
      EXPECT_EQ(readFile(file()), old);
      size_t others = 0;
      for (const auto& e : std::filesystem::directory_iterator(cwd())) others += e.path() != file();
      EXPECT_EQ(others, 0u);
      EXPECT_EQ(observerSettings.zoneName, "CST");
    }
}

}  // namespace
}  // namespace vespra::testing
