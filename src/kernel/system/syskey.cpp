// syskey.cpp: thread-specific keys. Keys of this layer never run destructors: a value left on an
// ending thread is the owner's to release.
#include "vorl/post.h"
#include "vorl/systhread.h"

long systhread_key_create(systhread_key *key, void (*destructor)(void *))
{
    if (destructor) {
        object_error(nullptr, "systhread_key_create: destructor must be NULL!");
        return -1;
    }
    if (!key)
        return -1;
    return pthread_key_create(key, nullptr);
}

long systhread_key_delete(systhread_key key) { return pthread_key_delete(key); }
void *systhread_getspecific(systhread_key key) { return pthread_getspecific(key); }
long systhread_setspecific(systhread_key key, const void *value) { return pthread_setspecific(key, value); }
