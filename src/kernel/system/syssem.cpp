// syssem.cpp: named semaphores, shared between processes by name.
#include "vorl/syssem.h"

#include <errno.h>
#include <fcntl.h>

namespace {

// Wraps POSIX named semaphores and turns their failures into -1. Create and open clear the
// caller's handle and then finish here, where it is stored only on success, so a failed open
// leaves null.
long open_result(syssem *psem, syssem sem)
{
    if (sem == SEM_FAILED)
        return -1;
    *psem = sem;
    return 0;
}

}  // namespace

long syssem_create(syssem *psem, const char *name, long, long value)
{
    if (!psem || !name)
        return -1;
    *psem = nullptr;
    // With O_CREAT alone, an existing semaphore would be opened and the initial value ignored.
    sem_unlink(name);
    return open_result(psem, sem_open(name, O_CREAT, 0666, static_cast<unsigned>(value)));
}

long syssem_open(syssem *psem, const char *name, long)
{
    if (!psem || !name)
        return -1;
    *psem = nullptr;
    return open_result(psem, sem_open(name, 0));
}

long syssem_close(syssem sem)
{
    if (!sem)
        return 0;
    return sem_close(sem) ? -1 : 0;
}

long syssem_wait(syssem sem)
{
    if (!sem)
        return -1;
    int err;
    // A signal handler can interrupt the wait before the semaphore is taken, so EINTR waits again.
    while ((err = sem_wait(sem)) != 0 && errno == EINTR) {
    }
    return err ? -1 : 0;
}

long syssem_trywait(syssem sem) { return sem && sem_trywait(sem) == 0 ? 0 : -1; }
long syssem_post(syssem sem) { return sem && sem_post(sem) == 0 ? 0 : -1; }
