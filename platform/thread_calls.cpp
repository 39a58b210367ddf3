// The few POSIX thread calls that the C++ run-time makes (the unwinder's one-time set-up and
// lock, the exception allocator's lock, the per-thread exception state), answered with the
// system's own primitives, so that velmator.exe carries no thread library. They are thread-safe:
// the box of an unhandled error after a stack overflow runs on a second thread.
#include <windows.h>

#include <cstdint>

namespace {

// A mutex record holds a critical section, or -1 when it was only initialised statically; such a
// record gets its section at its first lock.
constexpr std::intptr_t static_mutex = -1;

CRITICAL_SECTION* NewSection() {
  auto* section = new CRITICAL_SECTION;
  InitializeCriticalSection(section);
  return section;
}

CRITICAL_SECTION* SectionOf(std::intptr_t* mutex) {
  auto* slot = reinterpret_cast<void* volatile*>(mutex);
  void* current = *slot;
  if (current != reinterpret_cast<void*>(static_mutex))
    return static_cast<CRITICAL_SECTION*>(current);
  CRITICAL_SECTION* made = NewSection();
  current = InterlockedCompareExchangePointer(slot, made, reinterpret_cast<void*>(static_mutex));
  if (current == reinterpret_cast<void*>(static_mutex)) return made;
  DeleteCriticalSection(made);  // another thread was first
  delete made;
  return static_cast<CRITICAL_SECTION*>(current);
}

}  // namespace

extern "C" {

int pthread_mutex_init(std::intptr_t* mutex, const void*) {
  *mutex = reinterpret_cast<std::intptr_t>(NewSection());
  return 0;
}

int pthread_mutex_destroy(std::intptr_t* mutex) {
  if (*mutex != static_mutex) {
    auto* section = reinterpret_cast<CRITICAL_SECTION*>(*mutex);
    DeleteCriticalSection(section);
    delete section;
  }
  *mutex = static_mutex;
  return 0;
}

int pthread_mutex_lock(std::intptr_t* mutex) {
  EnterCriticalSection(SectionOf(mutex));
  return 0;
}

int pthread_mutex_unlock(std::intptr_t* mutex) {
  LeaveCriticalSection(SectionOf(mutex));
  return 0;
}

// 0: not run yet, 1: running, 2: done. A second caller waits until the first has finished.
int pthread_once(volatile long* once, void (*routine)()) {
  if (InterlockedCompareExchange(once, 1, 0) == 0) {
    routine();
    InterlockedExchange(once, 2);
  } else {
    while (*once != 2) SwitchToThread();
  }
  return 0;
}

// The per-thread exception state lives in a system slot. Destructors are not run when a thread
// ends: the only other thread, the error box's, ends with the process.
int pthread_key_create(unsigned* key, void (*)(void*)) {
  const DWORD slot = TlsAlloc();
  if (slot == TLS_OUT_OF_INDEXES) return 11;  // EAGAIN
  *key = slot;
  return 0;
}

void* pthread_getspecific(unsigned key) {
  return TlsGetValue(key);
}

int pthread_setspecific(unsigned key, const void* value) {
  return TlsSetValue(key, const_cast<void*>(value)) ? 0 : 22;  // EINVAL
}

}  // extern "C"
