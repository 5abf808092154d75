// Tests of the printer ports: the device when there is one, the spool file otherwise, and the
// printer conditions from failed writes.
#include "toolbox/system/printer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "toolbox/system/scratch_directory_for_test.h"

namespace parvex {
namespace {

class PrinterTest : public testing::Test {
 protected:
  // Port k's device is devices/lp(k-1); LPT1 is the full device, LPT2 the null device, and LPT3
  // and LPT4 have none.
  void SetUp() override {
    std::filesystem::create_directory(spool.File("devices"));
    ::symlink("/dev/full", spool.File("devices/lp0").c_str());
    ::symlink("/dev/null", spool.File("devices/lp1").c_str());
  }
  PrinterPorts Ports() const { return PrinterPorts(spool.path(), spool.File("devices/lp")); }
  ScratchDirectory spool;
};

TEST_F(PrinterTest, StatusIsTheStatusByteWithAcknowledgeInverted) {
  EXPECT_EQ(PrinterStatus(kPrinterTimeOut).number(), 0x51);
  EXPECT_EQ(PrinterStatus(kPrinterIoError).number(), 0x58);
  EXPECT_EQ(PrinterStatus(kPrinterOutOfPaper).number(), 0x70);
}

TEST_F(PrinterTest, APortWithoutADeviceAppendsToItsSpoolFile) {
  PrinterPorts ports = Ports();
  PrintResult first = ports.PrintText(3, "line one\r\n");
  EXPECT_EQ(first.status, kOk);
  EXPECT_EQ(first.count, 10);
  EXPECT_EQ(ports.PrintText(3, "line two\r\n").count, 10);
  EXPECT_EQ(spool.Read("LPT3.PRN"), "line one\r\nline two\r\n");
  EXPECT_EQ(ports.Destination(4), spool.File("LPT4.PRN"));
}

TEST_F(PrinterTest, APortWithADeviceWritesToIt) {
  PrinterPorts ports = Ports();
  EXPECT_EQ(ports.Destination(2), spool.File("devices/lp1"));
  PrintResult result = ports.PrintText(2, "abc");
  EXPECT_EQ(result.status, kOk);
  EXPECT_EQ(result.count, 3);
  EXPECT_FALSE(std::filesystem::exists(spool.File("LPT2.PRN")));
}

TEST_F(PrinterTest, AFullDeviceIsOutOfPaper) {
  PrintResult result = Ports().PrintText(1, "abc");
  EXPECT_EQ(result.count, 0);
  EXPECT_EQ(result.status, PrinterStatus(kPrinterOutOfPaper));
}

TEST_F(PrinterTest, APortOutsideOneToFourOrAnUnwritableSpoolIsAnIoError) {
  EXPECT_EQ(Ports().PrintText(5, "x").status, PrinterStatus(kPrinterIoError));
  EXPECT_EQ(Ports().PrintText(0, "x").status, PrinterStatus(kPrinterIoError));
  PrinterPorts nowhere(spool.File("missing"), spool.File("devices/lp"));
  PrintResult result = nowhere.PrintText(3, "x");
  EXPECT_EQ(result.status, PrinterStatus(kPrinterIoError));
  EXPECT_EQ(result.count, 0);
}

}  // namespace
}  // namespace parvex
