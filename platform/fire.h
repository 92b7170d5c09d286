// Calling an event handler.
//
// Events are std::function members, and a handler may do whatever the
// application likes to the object that fires it: clear or replace the very
// event it runs from (a one-shot handler, SetDefaults, Assign of a settings
// object). Called in place, that destroys the closure while it runs and its
// next read of a capture is a read of freed memory. Every event is therefore
// fired through Fire, which calls a copy that lives until the handler
// returns. A handler that replaced its event sees the new one fire next time.
#pragma once

#include <utility>

namespace zelk {

// Calls Event with Args when it holds a handler; nothing otherwise.
template <class Event, class... Args>
void Fire(const Event& event, Args&&... args) {
  if (!event) return;
  const Event running = event;
  running(std::forward<Args>(args)...);
}

}  // namespace zelk
