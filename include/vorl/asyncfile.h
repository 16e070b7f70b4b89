/* asyncfile.h: file I/O queued to one background thread, named "asyncfile", which carries out reads,
   writes, closes, end-of-file queries and changes, and object-method calls in the order they were
   queued. The caller either goes on at once (the request's callback reports on the I/O thread) or
   waits until its request is done.
   Implemented by the kernel layer. */
#ifndef VORL_ASYNCFILE_H
#define VORL_ASYNCFILE_H

#include "vorl/sysfile.h"

VORL_BEGIN_C

/* A handle: the open file (null for a handle without a file, or after its close), the creator's value,
   and the open mode. */
typedef struct _asyncfile {
    sysfile_handle file;
    int32_t value;
    int32_t mode;
} _asyncfile;

/* Request kinds. */
enum {
    ASYNCFILE_READ = 1,
    ASYNCFILE_WRITE = 2,
    ASYNCFILE_CLOSE = 3,
    ASYNCFILE_GETEOF = 4,
    ASYNCFILE_SETEOF = 5,
    ASYNCFILE_OBJECT_METHOD = 6,
    ASYNCFILE_TERMINATE = 116
};
/* Request flags: the queuing call waits until the request is done. */
enum { ASYNCFILE_FLAG_WAIT = 0x1 };
/* Requests the I/O thread holds at most. */
#define ASYNCFILE_QUEUE_SIZE 4096

struct _asyncfile_params;
typedef void (*asyncfile_callback)(struct _asyncfile_params *params);

/* A request, owned by the caller until it is done. */
typedef struct _asyncfile_params {
    _asyncfile *file;
    int32_t kind;
    int32_t flags;
    int64_t requestcount;        /* in; lowered by a read cut short */
    int64_t donecount;           /* out */
    void *buffer;
    int64_t position;            /* where a read or write starts; the end of file for the eof kinds */
    asyncfile_callback callback; /* called on the I/O thread once the request was carried out, or null */
    void *userdata;
    int64_t result;              /* out: 0 or an error code; -1 when the request cannot be carried out */
    void *userdata2;
    void *userdata3;
    struct object *target;       /* the object of an object-method request */
    symbol *method;
} _asyncfile_params;

/* Opens (modes 2 and 3 create, with the type) the file by name and path into a new handle: the open
   result. A null name makes a handle without a file and answers -1; without memory *handle is null and
   the answer -1. */
vorl_err asyncfile_create(const char *name, short path, long mode, uint32_t type, _asyncfile **handle, long value);
/* Closes the file (waiting for it) and frees the handle; 0. */
vorl_err asyncfile_close(_asyncfile *handle);
/* Set the kind and queue the request: 0 when queued, -1 when refused. */
vorl_err asyncfile_read(_asyncfile_params *params);
vorl_err asyncfile_write(_asyncfile_params *params);
vorl_err asyncfile_object_method(_asyncfile_params *params);
/* Queues a request of the kind set by the caller: 0, or -1 for a null request, a full queue, or once
   the I/O has ended. */
vorl_err asyncfile_makerequest(_asyncfile_params *params);
/* Queue and wait: the result, -1 when the request cannot be queued (*eof then -1). */
vorl_err asyncfile_seteof(_asyncfile *handle, int64_t eof);
vorl_err asyncfile_geteof(_asyncfile *handle, int64_t *eof);

_asyncfile_params *asyncfile_params_new(void);
void asyncfile_params_default(_asyncfile_params *params);
void asyncfile_params_free(_asyncfile_params *params);
asyncfile_callback asyncfile_callback_new(asyncfile_callback fn);
void asyncfile_callback_free(asyncfile_callback fn);

VORL_END_C

#endif
