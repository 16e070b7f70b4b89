// syscond.cpp: condition variables, used with the mutexes of this layer.
#include "kernel/system/sysmutex.h"
#include "vorl/sysmem.h"

long systhread_cond_new(systhread_cond *pcond, long)
{
    if (!pcond)
        return -1;
    auto *cond = static_cast<systhread_cond>(sysmem_newptrclear(sizeof(vorl_systhread_cond)));
    *pcond = nullptr;
    if (!cond)
        return -1;
    int err = pthread_cond_init(&cond->cond, nullptr);
    if (err) {
        sysmem_freeptr(cond);
        return err;
    }
    *pcond = cond;
    return 0;
}

long systhread_cond_free(systhread_cond cond)
{
    if (cond) {
        pthread_cond_destroy(&cond->cond);
        sysmem_freeptr(cond);
    }
    return 0;
}

long systhread_cond_wait(systhread_cond cond, systhread_mutex mutex)
{
    return cond && mutex ? pthread_cond_wait(&cond->cond, &mutex->mutex) : -1;
}

long systhread_cond_signal(systhread_cond cond) { return cond ? pthread_cond_signal(&cond->cond) : -1; }
long systhread_cond_broadcast(systhread_cond cond) { return cond ? pthread_cond_broadcast(&cond->cond) : -1; }
