// tovarek2-sim --version names the program and the version tovarek2 shows too.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

// Runs the simulator with --version through a pipe and expects exit status 0 and exactly one line,
// tovarek2-sim followed by the expected version.
TEST(Sim, VersionIsTheProjectVersion) {
  const std::string command = std::string(TOVAREK2_SIM) + " --version";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 256> chunk{};
  // Reads until fread returns zero at end of output.
  while (const std::size_t n = fread(chunk.data(), 1, chunk.size(), pipe))
    out.append(chunk.data(), n);
  const int raw = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  EXPECT_EQ(out, std::string("tovarek2-sim ") + TOVAREK2_VERSION_EXPECTED + "\n");
}

}  // namespace
