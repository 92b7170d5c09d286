// Files written whole or not at all: the system's reason on failure, the
// old file kept, no temporary file left, links followed, devices written
// through with their errors reported.
#include "platform/output_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exception.h"
#include "tests/platform/vector/vector_test_util.h"

namespace zelk {
namespace {

namespace fs = std::filesystem;
using testing_vector::ReadFile;
using testing_vector::TScratchFolder;

void WriteText(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is on file when the
  // function returns.
  std::ofstream(path, std::ios::binary) << text;
}

// Opens, writes and commits in one go. A failure in any of the three steps leaves as an exception,
// so callers need not know which step reports it.
void WriteWhole(const std::string& path, const std::string& text) {
  TOutputFile out(path);
  out.Write(text.data(), text.size());
  out.Commit();
}

// Returns the message as text so that tests can compare it whole. If nothing is thrown, the fixed
// answer makes that comparison fail; exceptions of other types pass through.
std::string FileError(const std::function<void()>& f) {
  try {
    f();
  } catch (const EFileError& e) {
    return e.what();
  }
  return "no EFileError";
}

TEST(OutputFile, WritesANewFileAndReplacesAnOldOneWithItsPermissions) {
  TScratchFolder dir("output_file");
  const std::string path = dir.Path("a.txt");
  WriteWhole(path, "first");
  EXPECT_EQ(ReadFile(path), "first");
  ::chmod(path.c_str(), 0640);
  // More than the write buffer holds, so it goes out in several writes.
  const std::string big(200000, 'x');
  WriteWhole(path, big);
  EXPECT_EQ(ReadFile(path), big);
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  // The mask drops the file type bits. The mode set on the old file must survive its replacement.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only the target may be in the folder, which shows that no temporary file stayed behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.txt"});
}

TEST(OutputFile, AFileNotCommittedLeavesTheOldOneAndNoTrace) {
  TScratchFolder dir("output_abandon");
  const std::string path = dir.Path("chart.pdf");
  WriteText(path, "old content");
  {
    TOutputFile out(path);
    out.Write("new", 3);
    // Gone out of scope without Commit, as when drawing throws.
  }
  // The destructor runs before this check and must discard the three bytes, whether or not they
  // had left the buffer.
  EXPECT_EQ(ReadFile(path), "old content");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"chart.pdf"});
  {
    TOutputFile out(dir.Path("fresh.pdf"));
    out.Write("new", 3);
  }
  // With no earlier file at the path, an abandoned write must not create one.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"chart.pdf"});
}

TEST(OutputFile, PathsThatCannotBeWrittenGiveTheSystemsReason) {
  TScratchFolder dir("output_bad");
  WriteText(dir.Path("plain"), "x");
  fs::create_directories(dir.Path("folder"));
  const struct {
    std::string Path;
    const char* Reason;
  } cases[] = {
      {dir.Path("missing/x.pdf"), "No such file or directory"},
      {dir.Path("folder"), "Is a directory"},
      {dir.Path("plain/x.pdf"), "Not a directory"},
      {"", "No such file or directory"},
  };
  for (const auto& c : cases) {
    // The constructor alone must throw, so a caller learns of a bad path before producing any
    // output.
    const std::string message = FileError([&] { TOutputFile out(c.Path); });
    EXPECT_EQ(message, "Cannot write '" + c.Path + "': " + c.Reason);
  }
  // The failed attempts must not touch what was there, including the plain file used as if it were
  // a folder.
  EXPECT_EQ(ReadFile(dir.Path("plain")), "x");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"folder", "plain"}));
}

TEST(OutputFile, ALinkIsFollowedAndStaysALink) {
  TScratchFolder dir("output_link");
  fs::create_directories(dir.Path("real"));
  WriteText(dir.Path("real/target.svg"), "old");
  // The target is relative, so it is looked up from the link's own folder and not from the working
  // directory.
  fs::create_symlink("real/target.svg", dir.Path("link.svg"));
  // A link to a file not there yet, and a chain of links.
  fs::create_symlink("real/new.svg", dir.Path("dangling.svg"));
  // Two hops: chain.svg leads to link.svg, which leads to real/target.svg. Writing must reach the
  // last one and keep both links.
  fs::create_symlink("link.svg", dir.Path("chain.svg"));
  WriteWhole(dir.Path("link.svg"), "through the link");
  WriteWhole(dir.Path("dangling.svg"), "made");
  EXPECT_TRUE(fs::is_symlink(dir.Path("link.svg")));
  EXPECT_EQ(ReadFile(dir.Path("real/target.svg")), "through the link");
  EXPECT_EQ(ReadFile(dir.Path("real/new.svg")), "made");
  WriteWhole(dir.Path("chain.svg"), "chained");
  EXPECT_TRUE(fs::is_symlink(dir.Path("chain.svg")));
  EXPECT_EQ(ReadFile(dir.Path("real/target.svg")), "chained");
  // The links and the folder are all that may be here; a leftover temporary file would show up as
  // an extra name.
  EXPECT_EQ(dir.Names(),
            (std::vector<std::string>{"chain.svg", "dangling.svg", "link.svg", "real"}));
  // A loop of links cannot be written.
  fs::create_symlink("loop2", dir.Path("loop1"));
  // The two links point at each other, so the system gives up resolving them.
  fs::create_symlink("loop1", dir.Path("loop2"));
  EXPECT_EQ(FileError([&] { TOutputFile out(dir.Path("loop1")); }),
            "Cannot write '" + dir.Path("loop1") + "': Too many levels of symbolic links");
}

TEST(OutputFile, DevicesAreWrittenThroughWithTheirErrors) {
  WriteWhole("/dev/null", "discarded");
  // Putting a finished file in the device's place would turn it into a regular file; it must still
  // be a character device.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  // Not every system has this device. The /dev/null checks above have already run by then.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // The device opens normally and refuses the data, so the error can only come while writing or
  // committing.
  EXPECT_EQ(FileError([] { WriteWhole("/dev/full", "cannot fit"); }),
            "Cannot write '/dev/full': No space left on device");
}

}  // namespace
}  // namespace zelk
