// The demo's command line: screenshot names it cannot write and unknown
// options each end with exit status 2, a message of their own and no file.
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#ifdef ZELK_IXLEGEND_PATH

namespace {

namespace fs = std::filesystem;

// Status stays -1 when the pipe or the fork fails, and is also -1 when a signal ends the program.
// Started tells the first case apart: it stays false there.
struct TRun {
  int Status = -1;
  std::string Stderr;
  bool Started = false;
};

// Runs ixlegend with args; as user uid (and its group) when uid >= 0.
TRun RunIxlegend(const std::vector<std::string>& args, int uid = -1) {
  TRun run;
  int pipeFd[2];
  if (::pipe(pipeFd) != 0) return run;
  const pid_t pid = ::fork();
  if (pid < 0) return run;
  if (pid == 0) {
    ::dup2(pipeFd[1], 2);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, 1);
    ::close(pipeFd[0]);
    // The groups are given up before the user, since a process that is no longer root may not
    // change them. Exit status 125 tells the parent that the switch failed.
    if (uid >= 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
                     ::setresuid(uid, uid, uid) != 0))
      ::_exit(125);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // execv takes pointers to writable characters, so args is copied; program and copy have to
    // stay alive and unchanged until the call. The list ends with a null pointer.
    std::vector<char*> argv;
    std::string program = ZELK_IXLEGEND_PATH;
    argv.push_back(program.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(126);
  }
  ::close(pipeFd[1]);
  // The output is read to its end before waitpid: a child that fills the pipe would otherwise
  // block while the parent waits for it. The end comes only once the parent's own copy of the
  // write end is closed too.
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipeFd[0], buffer, sizeof buffer)) > 0) run.Stderr.append(buffer, static_cast<size_t>(n));
  ::close(pipeFd[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // 125 and 126 are the child's own codes for a failed user switch and a failed execv, so neither
  // counts as a run of the program.
  run.Started = run.Status != 125 && run.Status != 126;
  return run;
}

// Collects paths only, subfolders included, so a comparison shows files added or removed but not
// changed contents.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir)) names.insert(e.path().string());
  return names;
}

class IxlegendCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/ixlegend_cli_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Other users (the permission row below) may look inside.
    fs::permissions(dir_, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
    // A folder whose name ends in .png passes the check of the extension and so reaches the error
    // for directories.
    fs::create_directory(dir_ / "folder.png");
    fs::create_directory(dir_ / "locked");
    fs::permissions(dir_ / "locked", fs::perms::owner_read | fs::perms::owner_exec |
                                         fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
  }
  void TearDown() override {
    // The owner needs write permission again to delete anything that a failed test left in the
    // locked folder.
    fs::permissions(dir_ / "locked", fs::perms::owner_all);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(IxlegendCommandLine, ErrorsExitTwoWithTheirOwnMessageAndWriteNothing) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Args;
    const char* Message;
  };
  const std::string d = dir_.string();
  const TCase cases[] = {
      {"missing folder", {"--screenshot", d + "/no/such/shot.png"}, "No such file or directory"},
      {"a directory", {"--screenshot", d + "/folder.png"}, "Is a directory"},
      {"wrong extension", {"--screenshot", d + "/shot.jpg"}, "must end in .png"},
      {"no extension", {"--screenshot", d + "/shot"}, "must end in .png"},
      {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
      {"file name missing", {"--screenshot"}, "needs a file name"},
  };
  const std::set<std::string> before = Listing(dir_);
  std::set<std::string> messages;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRun run = RunIxlegend(c.Args);
    ASSERT_TRUE(run.Started);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Stderr.find(c.Message), std::string::npos) << run.Stderr;
    if (std::string(c.Name) == "unknown option" || std::string(c.Name) == "file name missing") {
      EXPECT_NE(run.Stderr.find("usage: ixlegend"), std::string::npos) << run.Stderr;
    }
    // Only the first line is kept, because the usage text that follows it is the same for several
    // errors. The set drops duplicates, so six different first lines are needed to match the six
    // cases.
    messages.insert(run.Stderr.substr(0, run.Stderr.find('\n')));
    EXPECT_EQ(Listing(dir_), before) << "something was written";
  }
  EXPECT_EQ(messages.size(), std::size(cases)) << "two cases share a message";
}

TEST_F(IxlegendCommandLine, NoPermissionExitsTwoAndWritesNothing) {
  const std::string target = (dir_ / "locked" / "shot.png").string();
  // Root writes into any folder: the row runs as an ordinary user then.
  const int uid = ::geteuid() == 0 ? 65534 : -1;
  const TRun run = RunIxlegend({"--screenshot", target}, uid);
  // Both skips concern the machine the test runs on: the program itself never ran, so its status
  // says nothing about permissions.
  if (run.Status == 125) GTEST_SKIP() << "cannot switch to an ordinary user to test a missing permission";
  if (run.Status == 126) GTEST_SKIP() << "an ordinary user cannot start " << ZELK_IXLEGEND_PATH;
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Stderr.find("Permission denied"), std::string::npos) << run.Stderr;
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(IxlegendCommandLine, AGoodNameGetsThePicture) {
  // The capital letters show that the check of the extension ignores case.
  const std::string target = (dir_ / "Shot.PNG").string();
  const TRun run = RunIxlegend({"--screenshot", target});
  EXPECT_EQ(run.Status, 0) << run.Stderr;
  // file_size throws when there is no file, which also fails the test.
  EXPECT_GT(fs::file_size(target), 1000u);
}

}  // namespace

#endif  // ZELK_IXLEGEND_PATH
