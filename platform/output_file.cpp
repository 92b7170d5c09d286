// Whole files or none: a temporary file renamed over the target.
#include "platform/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/exception.h"

namespace zelk {

namespace {

constexpr size_t kBufferSize = size_t{1} << 16;

std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a path names after its symbolic links (which may not exist
// yet); errno is set when the links cannot be read.
bool FollowLinks(const std::string& path, std::string& out) {
  out = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(out.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISLNK(st.st_mode)) return true;
    std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = readlink(out.c_str(), link.data(), link.size());
    if (n < 0) return false;
    link.resize(static_cast<size_t>(n));
    out = (!link.empty() && link[0] == '/') ? link : Folder(out) + "/" + link;
  }
  errno = ELOOP;
  return false;
}

}  // namespace

TOutputFile::TOutputFile(const std::string& path) : path_(path) {
  if (path.empty()) Fail(ENOENT);
  if (!FollowLinks(path, target_)) Fail(errno);
  struct stat st {};
  const bool exists = stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) Fail(EISDIR);
  if (exists && !S_ISREG(st.st_mode)) {
    // A device or a pipe: there is nothing to replace, only to write to.
    fd_ = open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) Fail(errno);
    return;
  }
  // A fresh name beside the target; created as any new file is (0666 less
  // the umask), then given the old file's permissions when it replaces one.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::string folder = Folder(target_), base = BaseName(target_);
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random()));
    temp_ = folder + "/." + base + suffix;
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0 && errno != EEXIST) {
      const int error = errno;
      temp_.clear();
      Fail(error);
    }
  }
  if (fd_ < 0) {
    temp_.clear();
    Fail(EEXIST);
  }
  if (exists) fchmod(fd_, st.st_mode & 07777);
}

TOutputFile::~TOutputFile() { Discard(); }

void TOutputFile::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

void TOutputFile::Fail(int error) {
  Discard();
  throw EFileError("Cannot write '" + path_ + "': " + std::strerror(error != 0 ? error : EIO));
}

bool TOutputFile::Flush() noexcept {
  size_t done = 0;
  while (error_ == 0 && done < buffer_.size()) {
    const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      error_ = n < 0 ? errno : EIO;
    else
      done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return error_ == 0;
}

bool TOutputFile::Write(const void* data, size_t size) noexcept {
  if (error_ != 0 || fd_ < 0) return false;
  try {
    const auto* bytes = static_cast<const char*>(data);
    buffer_.insert(buffer_.end(), bytes, bytes + size);
  } catch (...) {
    error_ = ENOMEM;
    return false;
  }
  return buffer_.size() < kBufferSize || Flush();
}

void TOutputFile::Commit() {
  if (fd_ < 0) Fail(EBADF);
  Flush();
  if (error_ != 0) Fail(error_);
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) Fail(errno);
  if (!temp_.empty() && std::rename(temp_.c_str(), target_.c_str()) != 0) Fail(errno);
  temp_.clear();
}

}  // namespace zelk
