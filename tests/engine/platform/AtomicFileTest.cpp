#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "engine/platform/AtomicFile.hpp"
#include "support/TempDir.hpp"

using eng::AtomicFile;
using testing_support::TempDir;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void TearDown() override { AtomicFile::set_fault_for_tests(AtomicFile::Fault::None); }
  TempDir dir;
};

TEST_F(AtomicFileTest, WriteReplacesWholeFileAndLeavesNoTemp) {
  dir.put("f", "old content that is longer");
  ASSERT_TRUE(AtomicFile::write(dir.file("f"), "new"));
  EXPECT_EQ(dir.get("f"), "new");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"f"});
}

TEST_F(AtomicFileTest, CrashBeforeRenameKeepsOldFile) {
  dir.put("f", "old");
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::CrashBeforeRename);
  EXPECT_FALSE(AtomicFile::write(dir.file("f"), "new and complete"));
  EXPECT_EQ(dir.get("f"), "old");
  // The dead writer's temp is there in full, under a name no reader looks at.
  auto names = dir.names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(dir.file(names[0]).rfind(AtomicFile::temp_prefix(dir.file("f")), 0), 0u);
  EXPECT_EQ(dir.get(names[0]), "new and complete");

  AtomicFile::set_fault_for_tests(AtomicFile::Fault::None);
  ASSERT_TRUE(AtomicFile::write(dir.file("f"), "next"));
  EXPECT_EQ(dir.get("f"), "next");
}

TEST_F(AtomicFileTest, FailedWriteKeepsOldFileAndRemovesTemp) {
  dir.put("f", "old");
  AtomicFile::set_fault_for_tests(AtomicFile::Fault::FailWrite);
  EXPECT_FALSE(AtomicFile::write(dir.file("f"), "new"));
  EXPECT_EQ(dir.get("f"), "old");
  EXPECT_EQ(dir.names(), std::vector<std::string>{"f"});
}

#ifndef _WIN32
// A real short write: the kernel refuses to grow files past RLIMIT_FSIZE (`ulimit -f`), as a
// full disk would, and by default kills the writer with SIGXFSZ. The game must live on with the
// write failed: the old file whole, no temporary left. A limit of 0 fails on the first byte.
TEST_F(AtomicFileTest, FileSizeLimitFailsWriteAndKeepsOldFile) {
  for (const rlim_t bytes : {rlim_t(0), rlim_t(16)}) {
    SCOPED_TRACE(bytes);
    dir.put("f", "old");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      rlimit limit{bytes, bytes};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      bool ok = AtomicFile::write(dir.file("f"), std::string(4096, 'x'));
      ::_exit(ok ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(dir.get("f"), "old");
    EXPECT_EQ(dir.names(), std::vector<std::string>{"f"});
  }
}
#endif

TEST_F(AtomicFileTest, WriteIntoMissingOrNonFolderFails) {
  dir.put("plain", "x");
  EXPECT_FALSE(AtomicFile::write(dir.file("plain") + "/f", "data"));
  EXPECT_FALSE(AtomicFile::write(dir.file("missing") + "/f", "data"));
  EXPECT_FALSE(AtomicFile::write(dir.path() + "/", "data"));
  EXPECT_EQ(dir.get("plain"), "x");
}

TEST_F(AtomicFileTest, ReadChecksKindAndSize) {
  dir.put("small", "12345");
  std::filesystem::create_directory(dir.file("folder"));
#ifndef _WIN32
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
#endif

  struct Case {
    const char* name;
    std::size_t limit;
    AtomicFile::ReadStatus status;
  };
  const Case cases[] = {
      {"small", 5, AtomicFile::ReadStatus::Ok},
      {"small", 4, AtomicFile::ReadStatus::TooLarge},
      {"missing", 100, AtomicFile::ReadStatus::Missing},
      {"folder", 100, AtomicFile::ReadStatus::Unreadable},
#ifndef _WIN32
      {"pipe", 100, AtomicFile::ReadStatus::Unreadable},  // and does not wait for a writer
#endif
  };
  for (const Case& c : cases) {
    AtomicFile::ReadResult r = AtomicFile::read(dir.file(c.name), c.limit);
    EXPECT_EQ(r.status, c.status) << c.name << " " << c.limit;
  }
  EXPECT_EQ(AtomicFile::read(dir.file("small"), 5).bytes, "12345");
  EXPECT_EQ(AtomicFile::read(dir.file("small") + "/below", 5).status,
            AtomicFile::ReadStatus::Missing);
}

// A special file that reports size 0 but never ends must not be read without a bound.
TEST_F(AtomicFileTest, ReadOfEndlessFileStopsAtLimit) {
#ifdef _WIN32
  EXPECT_EQ(AtomicFile::read("NUL", 1024).status, AtomicFile::ReadStatus::Unreadable);  // a device
#else
  EXPECT_EQ(AtomicFile::read("/dev/zero", 1024).status, AtomicFile::ReadStatus::Unreadable);
  if (::access("/proc/self/status", R_OK) == 0) {
    // /proc files are regular with size 0; their content is read up to the limit only.
    EXPECT_EQ(AtomicFile::read("/proc/self/status", 8).status, AtomicFile::ReadStatus::TooLarge);
  }
#endif
}

}  // namespace
