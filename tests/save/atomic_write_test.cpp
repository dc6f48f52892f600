// A writer killed at random moments, many times over, never leaves a damaged
// file: what is on disk is always one whole version.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/ini.hpp"
#include "save_fixture.hpp"

namespace gemlash::test {
namespace {

// Big enough that writing it takes a while, so kills land mid-write.
constexpr int kKeys = 4000;

void write_version(const std::string& path, double version) {
  engine::IniFile ini(path);
  for (int k = 0; k < kKeys; ++k) ini.set("file1", "k" + std::to_string(k), version);
  if (!ini.save()) ::_exit(3);
}

// The version the file holds: every key present and all equal; -1 otherwise.
double version_of(const std::string& path) {
  const engine::IniFile ini(path);
  if (ini.source() != engine::IniFile::Source::read) return -1;
  const double v = ini.get("file1", "k0", -1);
  for (int k = 1; k < kKeys; ++k)
    if (ini.get("file1", "k" + std::to_string(k), -2) != v) return -1;
  return v;
}

TEST(AtomicWrite, AWriterKilledAtRandomMomentsLeavesOneWholeVersion) {
  const std::string dir = make_temp_dir();
  const std::string path = dir + "/saves.ini";
  // Kills land from before a writer's first write ends to after a few: the
  // span follows how long one write takes on this machine and in this build
  // (a sanitizer build writes several times slower).
  const auto start = std::chrono::steady_clock::now();
  write_version(path, 0);
  const long one_write = static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count());
  std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<long> delay_us(0, std::max(6000L, 3 * one_write));
  double last = 0;
  int advanced = 0;
  for (int round = 1; round <= 200; ++round) {
    const double first = round * 1e6;  // this round's versions: first, first + 1, ...
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
      for (double v = first;; ++v) write_version(path, v);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer failed on its own";

    const double v = version_of(path);
    ASSERT_TRUE(v == last || v >= first)
        << "round " << round << ": the file holds no whole version";
    if (v != last) ++advanced;
    last = v;
  }
  EXPECT_GT(advanced, 0) << "no writer ever finished a write: nothing was tested";
  fs::remove_all(dir);
}

TEST(AtomicWrite, TheListenerHearsOfEveryFileOnceItIsInPlace) {
  const std::string dir = make_temp_dir();
  std::vector<std::string> heard;
  engine::set_file_written_listener([&](const std::string& p) {
    heard.push_back(p);
    EXPECT_EQ(version_of(p), 7) << "told only once the new file is whole";
  });
  write_version(dir + "/saves.ini", 7);
  write_version(dir + "/options.ini", 7);
  // A file that cannot be written is not reported.
  EXPECT_FALSE(engine::write_file_atomically(dir + "/no/such/folder/x.ini", "x"));
  engine::set_file_written_listener(nullptr);
  write_version(dir + "/saves.ini", 7);
  EXPECT_EQ(heard, (std::vector<std::string>{dir + "/saves.ini", dir + "/options.ini"}));
}

}  // namespace
}  // namespace gemlash::test
