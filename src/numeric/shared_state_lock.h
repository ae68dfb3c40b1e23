// Locks over the library's process-wide state, one for each piece of it. Each
// is a platform lock with a static initialiser, constant-initialised, so that
// nothing runs when the library is loaded; a call holds one only for the
// stretch in which it reads or writes that state.
#pragma once

namespace quendar {

enum class SharedState {
  random_stream,  // uniform_generator, gaussian_spare, gaussian_spare_ready
  option_result,  // gen_option_result
};

// Holds the lock of one piece of process-wide state for its lifetime.
class SharedStateLock {
 public:
  explicit SharedStateLock(SharedState state);
  ~SharedStateLock();
  SharedStateLock(const SharedStateLock &) = delete;
  SharedStateLock &operator=(const SharedStateLock &) = delete;

 private:
  SharedState state_;
};

}  // namespace quendar
