// Tests of the response file name taken from the command line.
#include "cli/response_name.h"

#include <gtest/gtest.h>

namespace parvex {
namespace {

TEST(ResponseNameTest, NamesAndFailuresOfCommandLines) {
  struct Case {
    std::vector<std::string> args;
    std::string_view failure;
    const char* name;
    const char* path;
  };
  const Case cases[] = {
      {{"@JOBS"}, "", "JOBS", "JOBS"},
      {{"@jobs"}, "", "jobs", "jobs"},                       // the case is kept
      {{"@../work/Jobs.txt"}, "", "../work/Jobs.txt", "../work/Jobs.txt"},
      {{"@/tmp/run-1_(a)~{b}"}, "", "/tmp/run-1_(a)~{b}", "/tmp/run-1_(a)~{b}"},
      {{"@@jobs"}, "", "@jobs", "@jobs"},                    // only the first "@" counts
      {{"@jobs", "extra"}, "", "jobs", "jobs extra"},        // the whole rest is the file
      {{"@res*p"}, kResponseNameFailure, "", ""},
      {{"@jobs\\x"}, kResponseNameFailure, "", ""},
      {{"@c:jobs"}, kResponseNameFailure, "", ""},
      {{"@"}, kResponseNameFailure, "", ""},
  };
  for (const Case& c : cases) {
    CommandLine line = TakeCommandLine(c.args);
    ASSERT_TRUE(line.response_mode()) << line.text;
    ResponseName name = TakeResponseName(line);
    EXPECT_EQ(name.failure, c.failure) << line.text;
    EXPECT_EQ(name.ok(), c.failure.empty()) << line.text;
    if (!name.ok()) continue;
    EXPECT_EQ(name.name, c.name) << line.text;
    EXPECT_EQ(name.path, c.path) << line.text;
  }
}

}  // namespace
}  // namespace parvex
