#include "numeric/shared_state_lock.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace quendar {

namespace {

constexpr int lock_count = 3;
static_assert(static_cast<int>(SharedState::diagnostic_files) == lock_count - 1, "one lock for each piece of state");

// std::mutex is not constant-initialised on the mingw build (its initialiser
// there is a cast), so the platform's own locks: a slim reader/writer lock
// taken exclusively on Windows, a pthread mutex elsewhere; constinit has the
// compiler prove that they need no code at load.
#if defined(_WIN32)
constinit SRWLOCK locks[lock_count] = {SRWLOCK_INIT, SRWLOCK_INIT, SRWLOCK_INIT};
void acquire(SharedState s) { AcquireSRWLockExclusive(&locks[static_cast<int>(s)]); }
void release(SharedState s) { ReleaseSRWLockExclusive(&locks[static_cast<int>(s)]); }
#else
constinit pthread_mutex_t locks[lock_count] = {PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_INITIALIZER,
                                             PTHREAD_MUTEX_INITIALIZER};
void acquire(SharedState s) { pthread_mutex_lock(&locks[static_cast<int>(s)]); }
void release(SharedState s) { pthread_mutex_unlock(&locks[static_cast<int>(s)]); }
#endif

}  // namespace

void lock_shared_state(SharedState state) { acquire(state); }
void unlock_shared_state(SharedState state) { release(state); }

SharedStateLock::SharedStateLock(SharedState state) : state_(state) { acquire(state_); }
SharedStateLock::~SharedStateLock() { release(state_); }

}  // namespace quendar
