// A file that is written whole or not at all.
//
// The bytes go to a temporary file in the target's folder, which replaces
// the target only once everything is written: a failure (a full disk, an
// exception while the content is made) leaves the old file as it was and no
// partial file behind. A symbolic link is followed, so the file it points
// to is replaced and the link stays. Anything else that exists and is not a
// regular file (a device such as /dev/null) is written through directly,
// and its errors are reported as well.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zelk {

class TOutputFile {
 public:
  // Opens the file; raises EFileError "Cannot write '<path>': <the system's
  // reason>" when it cannot (a missing folder, no permission, a directory).
  explicit TOutputFile(const std::string& path);
  // Without Commit, nothing written is kept.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Appends bytes. Writers that report through C callbacks cannot throw, so
  // a failure is kept (and false returned) and Commit raises it.
  bool Write(const void* data, size_t size) noexcept;
  // Puts the file in place; raises EFileError with the first failure.
  void Commit();
  const std::string& Path() const { return path_; }

 private:
  bool Flush() noexcept;
  [[noreturn]] void Fail(int error);
  void Discard() noexcept;

  std::string path_;    // as given, for messages
  std::string target_;  // after symbolic links
  std::string temp_;    // empty when writing through
  int fd_ = -1;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace zelk
