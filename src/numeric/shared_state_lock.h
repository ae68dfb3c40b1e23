// Locks over the library's process-wide state, one for each piece of it. Each
// is a platform lock with a static initialiser, constant-initialised, so that
// nothing runs when the library is loaded; a call holds one only for the
// stretch in which it reads or writes that state.
#pragma once

namespace quendar {

enum class SharedState {
  random_stream,     // uniform_generator, gaussian_spare, gaussian_spare_ready
  option_result,     // gen_option_result
  diagnostic_files,  // the two diagnostic files, from a record's open to its close
};

// Takes and gives back the lock of one piece of state, for a stretch that
// spans calls (every take matched by one give-back on the same thread).
void lock_shared_state(SharedState state);
void unlock_shared_state(SharedState state);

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
