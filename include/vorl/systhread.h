/* systhread.h: threads with a portable priority (-30 lowest to 30 highest), the marks that tell code
   which thread it runs on, thread-specific keys, mutexes, critical regions, read-write locks,
   condition variables and the monotonic clock. Results are 0 or an error code unless noted.
   Implemented by the kernel layer. */
#ifndef VORL_SYSTHREAD_H
#define VORL_SYSTHREAD_H

#include <pthread.h>
#include "vorl/base.h"

VORL_BEGIN_C

typedef pthread_t systhread;
typedef pthread_key_t systhread_key;
typedef struct vorl_systhread_mutex *systhread_mutex;
typedef struct vorl_systhread_cond *systhread_cond;
typedef struct vorl_critical *critical;
typedef struct vorl_systhread_rwlock *systhread_rwlock;

typedef void *(*systhread_entry)(void *arg);

/* Mutex flags; recursive wins over error-checking. */
enum { SYSTHREAD_MUTEX_NORMAL = 0, SYSTHREAD_MUTEX_ERRORCHECK = 1, SYSTHREAD_MUTEX_RECURSIVE = 2 };

/* Read-write lock types: a system lock, or a light spinning lock for short sections. */
enum { SYSTHREAD_RWLOCK_SYSTEM = 0, SYSTHREAD_RWLOCK_LITE = 1 };

/* Threads. stacksize and flags are ignored; a non-zero priority is applied on the new thread. */
long systhread_create(systhread_entry entry, void *arg, long stacksize, long priority, long flags,
                      systhread *thread);
/* Stores the low 32 bits of the thread's result in retval when given. */
long systhread_join(systhread thread, int *retval);
/* 0 when the thread ended in time, -5 when the time ran out (the thread stays unjoined). */
long systhread_timedjoin(systhread thread, int *retval, int milliseconds);
long systhread_detach(systhread thread);
int systhread_equal(systhread a, systhread b);
systhread systhread_self(void);
void systhread_exit(long result);
/* A positive n sleeps n milliseconds; zero or a negative n sleeps -n microseconds. */
void systhread_sleep(long n);
/* Names the calling thread; names longer than 15 bytes are cut. */
void systhread_set_name(const char *name);
long systhread_setpriority(systhread thread, int priority);
int systhread_getpriority(systhread thread);
/* Sets flush-to-zero and denormals-are-zero on the calling thread. */
void systhread_eliminatedenormals(void);
long systhread_terminate(void);

/* Thread marks. */
int systhread_ismainthread(void);
int systhread_istimerthread(void);
int systhread_isaudiothread(void);
int systhread_inaudioperform(void);
int systhread_markasaudiothread_begin(void);
int systhread_markasaudiothread_end(void);
int systhread_inaudioperform_begin(void);
int systhread_inaudioperform_end(void);

/* The monotonic clock in milliseconds. */
double steadyclock_gettime(void);

/* Thread-specific keys; destructors are refused. */
long systhread_key_create(systhread_key *key, void (*destructor)(void *));
long systhread_key_delete(systhread_key key);
void *systhread_getspecific(systhread_key key);
long systhread_setspecific(systhread_key key, const void *value);

/* Mutexes. systhread_mutex_newlock makes the mutex in a null field first (once, whichever thread
   comes first) and then locks it. */
long systhread_mutex_new(systhread_mutex *pmutex, long flags);
long systhread_mutex_newlock(systhread_mutex *pmutex, long flags);
long systhread_mutex_lock(systhread_mutex mutex);
long systhread_mutex_unlock(systhread_mutex mutex);
long systhread_mutex_trylock(systhread_mutex mutex);
long systhread_mutex_free(systhread_mutex mutex);

/* Critical regions (recursive). A null region or (critical)-1 means the global critical region.
   critical_tryenter answers 0 when entered, -1 when another thread holds the region; a region entered
   is left with critical_exit (message.h). */
void critical_new(critical *pregion);
void critical_free(critical region);
int critical_tryenter(critical region);

/* Read-write locks. The spin time (milliseconds, light locks only; 0 waits for ever) bounds how long
   a lock call waits before it gives up with -1. */
long systhread_rwlock_new(systhread_rwlock *plock, long type);
long systhread_rwlock_free(systhread_rwlock lock);
long systhread_rwlock_rdlock(systhread_rwlock lock);
long systhread_rwlock_tryrdlock(systhread_rwlock lock);
long systhread_rwlock_rdunlock(systhread_rwlock lock);
long systhread_rwlock_wrlock(systhread_rwlock lock);
long systhread_rwlock_trywrlock(systhread_rwlock lock);
long systhread_rwlock_wrunlock(systhread_rwlock lock);
long systhread_rwlock_setspintime(systhread_rwlock lock, double spintime);
long systhread_rwlock_getspintime(systhread_rwlock lock, double *spintime);

/* Condition variables; flags are ignored. */
long systhread_cond_new(systhread_cond *pcond, long flags);
long systhread_cond_free(systhread_cond cond);
long systhread_cond_wait(systhread_cond cond, systhread_mutex mutex);
long systhread_cond_signal(systhread_cond cond);
long systhread_cond_broadcast(systhread_cond cond);

VORL_END_C

#endif
