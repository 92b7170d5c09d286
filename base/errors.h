// The library's own errors. Both derive from the framework's Exception so a
// caller can catch everything the framework and the library raise with one
// handler; EZelkIxgraphError marks a programming error in the use of a chart
// (a bad layer number, an impossible joint-layer coupling).
#pragma once

#include "platform/exception.h"

namespace zelk {

class EZelkError : public Exception {
 public:
  using Exception::Exception;
};

class EZelkIxgraphError : public EZelkError {
 public:
  using EZelkError::EZelkError;
};

}  // namespace zelk
