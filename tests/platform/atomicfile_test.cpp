#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "tempdir.h"

using namespace platform;

namespace {
std::string slurp(const std::string& path) {
  std::string s;
  EXPECT_TRUE(readWholeFile(path, s));
  return s;
}
size_t entries(const TempDir& d) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(d.path()), {}));
}
}  // namespace

TEST(AtomicFile, WritesAndReplaces) {
  TempDir dir;
  const auto target = dir.file("a.E21A");
  writeFileAtomic(target, "first");
  EXPECT_EQ(slurp(target), "first");
  writeFileAtomic(target, std::string(100000, 'x'));
  EXPECT_EQ(slurp(target).size(), 100000u);
  EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicFile, FailureHalfWayLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  const auto target = dir.file("a.E21A");
  writeFileAtomic(target, "the old return");
  test_hooks::failAtomicWriteAfter(5);
  EXPECT_THROW(writeFileAtomic(target, "a much longer new return"), EFileWrite);
  test_hooks::failAtomicWriteAfter(-1);
  EXPECT_EQ(slurp(target), "the old return");
  EXPECT_EQ(entries(dir), 1u);
}

TEST(AtomicFile, ModeIsAppliedAndKept) {
  TempDir dir;
  const auto target = dir.file("bsn.E21A");
  writeFileAtomic(target, "x", 0600);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  writeFileAtomic(target, "y");  // an existing file keeps its mode
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(AtomicFile, MissingFolderIsAnErrorNotACrash) {
  TempDir dir;
  EXPECT_THROW(writeFileAtomic(dir.file("no/such/folder/x"), "x"), EFileWrite);
  std::string s;
  EXPECT_FALSE(readWholeFile(dir.file("absent"), s));
  EXPECT_FALSE(readWholeFile(dir.path().string(), s));
}
