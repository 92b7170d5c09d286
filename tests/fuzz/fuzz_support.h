// What every harness shares: turning fuzz bytes into the values the library
// must cope with, and stopping loudly when a promise is broken. A broken
// promise aborts, which libFuzzer reports like a sanitizer finding and keeps
// the input as a crash file.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

namespace zelk::fuzz {

[[noreturn]] inline void Broken(const std::string& promise, const std::string& detail = {}) {
  std::fprintf(stderr, "\n== broken promise: %s\n%s\n", promise.c_str(), detail.c_str());
  std::abort();
}

// Doubles that break arithmetic: the edges of the format, values beyond
// 2^53, denormals, and otherwise any bit pattern or a small round number.
inline double AnyDouble(FuzzedDataProvider& in) {
  static constexpr double kEdges[] = {
      0.0, -0.0, 1.0, -1.0, 100.0, 1e-15, -1e-15, 1e-300, 1e308, -1e308, DBL_MAX, -DBL_MAX,
      DBL_MIN, 4.9406564584124654e-324, -4.9406564584124654e-324, 9007199254740992.0,
      9007199254740994.0, -9007199254740993.0, 1e15, 1e19, 2147483648.0, -2147483649.0,
      std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(), 36526.5, -693594.0, 2958465.99999};
  switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0: return kEdges[in.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)];
    case 1: return static_cast<double>(in.ConsumeIntegralInRange<int32_t>(-1000, 1000));
    case 2: return in.ConsumeFloatingPoint<double>();
    default: {
      const uint64_t bits = in.ConsumeIntegral<uint64_t>();
      double d;
      static_assert(sizeof d == sizeof bits);
      __builtin_memcpy(&d, &bits, sizeof d);
      return d;
    }
  }
}

// Integers near the edges of int32 as often as small ones.
inline int32_t AnyInt(FuzzedDataProvider& in) {
  static constexpr int32_t kEdges[] = {0, 1, -1, 2, 10, 255, 256, 32767, 32768, 65536,
                                       std::numeric_limits<int32_t>::max(),
                                       std::numeric_limits<int32_t>::min(), -32768, 16384};
  switch (in.ConsumeIntegralInRange<int>(0, 2)) {
    case 0: return kEdges[in.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)];
    case 1: return in.ConsumeIntegralInRange<int32_t>(-100, 1000);
    default: return in.ConsumeIntegral<int32_t>();
  }
}

// A file of the harness's own in the temporary folder, removed with it.
class TTempFile {
 public:
  explicit TTempFile(const char* suffix) {
    path_ = "/tmp/zelk-fuzz-" + std::to_string(getpid()) + suffix;
  }
  ~TTempFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }
  void Write(const uint8_t* data, size_t size) const {
    FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) Broken("cannot write the temporary file " + path_);
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }

 private:
  std::string path_;
};

}  // namespace zelk::fuzz
