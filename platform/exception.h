// The framework's exception hierarchy. Library errors derive from Exception
// so that callers can catch everything the framework and the library raise
// with one handler, and every error carries a human-readable message.
#pragma once

#include <stdexcept>
#include <string>

namespace zelk {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// Raised when one persistent object cannot be assigned to another.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// Raised when a picture file cannot be read (missing, corrupt, not a BMP).
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// Raised on file-system failures (cannot create a file, cannot write).
class EFileError : public Exception {
 public:
  using Exception::Exception;
};

// Raised when a value cannot be found in a name table or is out of range.
class ERangeError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace zelk
