#include <gtest/gtest.h>

#include <string>

#include "pc/printer.h"
#include "temp_folder.h"

namespace {

using pctest::readFile;
using pctest::TempFolder;

// Two print jobs, the way the map printer sends them: open, bytes, close.
void printTwice(pc::Printer& p) {
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write(std::string("\x1b" "3\x18", 3)));
  ASSERT_TRUE(p.write(std::string("map\0\xff\r\n", 7)));
  ASSERT_TRUE(p.close());
  EXPECT_FALSE(p.isOpen());
  ASSERT_TRUE(p.open());
  ASSERT_TRUE(p.write("\f"));
  ASSERT_TRUE(p.close());
}

const std::string kTwoJobs = std::string("\x1b" "3\x18", 3) + std::string("map\0\xff\r\n", 7) + "\f";

TEST(Printer, AFileCollectsEveryJobUnchanged) {
  TempFolder tmp;
  const auto out = tmp.file("lpt1.prn", "earlier:");
  pc::Printer p(out.string());
  printTwice(p);
  EXPECT_EQ(readFile(out), "earlier:" + kTwoJobs);
}

TEST(Printer, ACommandGetsTheBytesOnItsInput) {
  TempFolder tmp;
  const auto out = tmp / "piped.prn";
  pc::Printer p("|cat >> '" + out.string() + "'");
  printTwice(p);
  EXPECT_EQ(readFile(out), kTwoJobs);
}

TEST(Printer, IsNotReadyWithoutAUsableTarget) {
  TempFolder tmp;
  for (const std::string& target : {std::string(), (tmp / "no/such/folder/lpt1").string(), std::string("|  ")}) {
    pc::Printer p(target);
    EXPECT_FALSE(p.open()) << target;
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(p.write("x")) << "writing to a closed port fails";
  }
}

TEST(Printer, AFailingCommandOrDeviceIsReported) {
  {
    // The command ends at once: the bytes cannot be delivered.
    pc::Printer p("|exit 3");
    ASSERT_TRUE(p.open());
    bool ok = true;
    const std::string block(4096, 'x');
    for (int i = 0; i < 256 && ok; ++i) ok = p.write(block);
    if (ok) ok = p.close();
    EXPECT_FALSE(ok);
    EXPECT_FALSE(p.isOpen());
  }
  {
    // A device that takes nothing.
    pc::Printer p("/dev/full");
    ASSERT_TRUE(p.open());
    bool ok = true;
    const std::string block(4096, 'x');
    for (int i = 0; i < 64 && ok; ++i) ok = p.write(block);
    if (ok) ok = p.close();
    EXPECT_FALSE(ok);
  }
}

}  // namespace
