// asyncfile.cpp: file I/O queued to one background thread. Any thread queues a request into a ring of
// fixed size; the I/O thread takes them in order, carries each out on the file's handle, calls its
// callback and counts it finished. Requests finish strictly in queue order, so a caller that waits
// needs only the number of its request: it is done once that many requests have finished. The count is
// published with release/acquire, and waiters sleep on a condition variable instead of polling.
#include "kernel/sysfile/asyncfile.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/post.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

static_assert(sizeof(_asyncfile) == 16);
static_assert(sizeof(_asyncfile_params) == 104);

namespace {

// The I/O thread looks for work this often when there is none; nothing wakes it sooner.
constexpr long idle_poll_ms = 5;

struct Ring {
    std::mutex mutex;  // guards the fields up to `running`
    std::array<_asyncfile_params *, ASYNCFILE_QUEUE_SIZE> slots{};
    size_t head = 0;
    size_t count = 0;     // requests queued and not yet taken
    uint64_t issued = 0;  // requests ever queued: the next request's number
    bool exiting = false;
    bool running = false;  // the I/O thread was started and has not ended

    std::atomic<uint64_t> finished{0};  // requests carried out, in queue order
    std::mutex finished_mutex;          // pairs with `done`, so that no wake-up is lost
    std::condition_variable done;
    systhread thread{};
};

std::atomic<Ring *> s_ring{nullptr};

sysfile_handle file_of(const _asyncfile_params *p) { return p->file ? p->file->file : nullptr; }

bool in_memory(sysfile_handle f) { return f->data != nullptr; }

bool always_waits(int32_t kind)
{
    return kind == ASYNCFILE_CLOSE || kind == ASYNCFILE_GETEOF || kind == ASYNCFILE_SETEOF ||
           kind == ASYNCFILE_TERMINATE;
}

void read(_asyncfile_params *p, sysfile_handle f)
{
    sysfile_setpos_64(f, 1, p->position);
    auto count = static_cast<uint64_t>(std::max<int64_t>(p->requestcount, 0));
    p->result = sysfile_read_possibly_unbuffered(f, &count, p->buffer, 0);
    p->requestcount = p->donecount = static_cast<int64_t>(count);
}

void write(_asyncfile_params *p, sysfile_handle f)
{
    sysfile_setpos_64(f, 1, p->position);
    if (in_memory(f)) {
        p->result = VORL_ERR_GENERIC;
        return;
    }
    auto count = static_cast<uint64_t>(std::max<int64_t>(p->requestcount, 0));
    p->result = sysfile_write_possibly_unbuffered(f, &count, p->buffer, 0);
    p->requestcount = p->donecount = static_cast<int64_t>(count);
}

void carry_out(_asyncfile_params *p)
{
    sysfile_handle f = file_of(p);
    if (!f && p->kind >= ASYNCFILE_READ && p->kind <= ASYNCFILE_SETEOF) {
        p->result = VORL_ERR_GENERIC;
        return;
    }
    switch (p->kind) {
    case ASYNCFILE_READ: read(p, f); break;
    case ASYNCFILE_WRITE: write(p, f); break;
    case ASYNCFILE_CLOSE:
        // The record is gone whatever the close answered.
        p->result = sysfile_close(f);
        p->file->file = nullptr;
        break;
    case ASYNCFILE_GETEOF: {
        int64_t eof = 0;
        p->result = sysfile_geteof_64(f, &eof);
        p->position = eof;
        break;
    }
    case ASYNCFILE_SETEOF: p->result = sysfile_seteof(f, p->position); break;
    case ASYNCFILE_OBJECT_METHOD: object_method(p->target, p->method, p); break;
    default: p->result = VORL_ERR_GENERIC; break;
    }
}

// Takes the next request, or null when none is queued.
_asyncfile_params *take(Ring &r)
{
    std::lock_guard lock(r.mutex);
    if (!r.count)
        return nullptr;
    _asyncfile_params *p = r.slots[r.head];
    r.head = (r.head + 1) % ASYNCFILE_QUEUE_SIZE;
    --r.count;
    return p;
}

void *asyncfile_threadproc(void *arg)
{
    Ring &r = *static_cast<Ring *>(arg);
    systhread_set_name("asyncfile");
    for (;;) {
        _asyncfile_params *p = take(r);
        if (!p) {
            systhread_sleep(idle_poll_ms);
            continue;
        }
        const bool last = p->kind == ASYNCFILE_TERMINATE;
        if (!last)
            carry_out(p);
        if (p->callback)
            p->callback(p);
        // From here on the request may be gone: a waiting caller owns it again.
        r.finished.fetch_add(1, std::memory_order_release);
        { std::lock_guard lock(r.finished_mutex); }
        r.done.notify_all();
        if (last)
            return nullptr;
    }
}

void *terminate_task(void *)
{
    asyncfile_terminate();
    return nullptr;
}

Ring &start()
{
    static Ring *const ring = [] {
        auto *r = new Ring;
        if (const long err = systhread_create(asyncfile_threadproc, r, 0, 0, 0, &r->thread)) {
            error("asyncfile thread could not be created: %d", static_cast<int>(err));
        } else {
            r->running = true;
            quittask_install(terminate_task, nullptr);
        }
        s_ring.store(r, std::memory_order_release);
        return r;
    }();
    return *ring;
}

void await(Ring &r, uint64_t number)
{
    std::unique_lock lock(r.finished_mutex);
    r.done.wait(lock, [&] { return r.finished.load(std::memory_order_acquire) > number; });
}

vorl_err queue(_asyncfile_params *p)
{
    if (!p)
        return VORL_ERR_GENERIC;
    Ring &r = start();
    uint64_t number = 0;
    {
        std::lock_guard lock(r.mutex);
        if (!r.running || (r.exiting && p->kind != ASYNCFILE_TERMINATE) || r.count == ASYNCFILE_QUEUE_SIZE)
            return VORL_ERR_GENERIC;
        r.slots[(r.head + r.count) % ASYNCFILE_QUEUE_SIZE] = p;
        ++r.count;
        number = r.issued++;
    }
    if ((p->flags & ASYNCFILE_FLAG_WAIT) || always_waits(p->kind))
        await(r, number);
    return VORL_ERR_NONE;
}

vorl_err queue_kind(_asyncfile_params *p, int32_t kind)
{
    if (!p)
        return VORL_ERR_GENERIC;
    p->kind = kind;
    return queue(p);
}

}  // namespace

_asyncfile *asyncfile_handle_new(sysfile_handle file, long mode, long value)
{
    start();
    auto *handle = static_cast<_asyncfile *>(sysmem_newptr(sizeof(_asyncfile)));
    if (handle)
        *handle = {file, static_cast<int32_t>(value), static_cast<int32_t>(mode)};
    return handle;
}

void asyncfile_terminate()
{
    Ring *r = s_ring.load(std::memory_order_acquire);
    if (!r)
        return;
    {
        std::lock_guard lock(r->mutex);
        if (r->exiting)
            return;
        r->exiting = true;
    }
    _asyncfile_params stop{};
    stop.kind = ASYNCFILE_TERMINATE;
    const bool stopped = queue(&stop) == VORL_ERR_NONE;
    std::lock_guard lock(r->mutex);
    if (r->running) {
        // A thread that was not reached (a full queue) is left to end with the process.
        stopped ? systhread_join(r->thread, nullptr) : systhread_detach(r->thread);
        r->running = false;
    }
}

vorl_err asyncfile_close(_asyncfile *handle)
{
    if (!handle)
        return VORL_ERR_NONE;
    if (handle->file) {
        _asyncfile_params close{};
        close.file = handle;
        queue_kind(&close, ASYNCFILE_CLOSE);
    }
    sysmem_freeptr(handle);
    return VORL_ERR_NONE;
}

vorl_err asyncfile_read(_asyncfile_params *params) { return queue_kind(params, ASYNCFILE_READ); }
vorl_err asyncfile_write(_asyncfile_params *params) { return queue_kind(params, ASYNCFILE_WRITE); }
vorl_err asyncfile_object_method(_asyncfile_params *params) { return queue_kind(params, ASYNCFILE_OBJECT_METHOD); }
vorl_err asyncfile_makerequest(_asyncfile_params *params) { return queue(params); }

vorl_err asyncfile_seteof(_asyncfile *handle, int64_t eof)
{
    _asyncfile_params p{};
    p.file = handle;
    p.position = eof;
    return queue_kind(&p, ASYNCFILE_SETEOF) == VORL_ERR_NONE ? p.result : vorl_err{VORL_ERR_GENERIC};
}

vorl_err asyncfile_geteof(_asyncfile *handle, int64_t *eof)
{
    _asyncfile_params p{};
    p.file = handle;
    const bool queued = queue_kind(&p, ASYNCFILE_GETEOF) == VORL_ERR_NONE;
    if (eof)
        *eof = queued ? p.position : -1;
    return queued ? p.result : vorl_err{VORL_ERR_GENERIC};
}

_asyncfile_params *asyncfile_params_new(void)
{
    return static_cast<_asyncfile_params *>(sysmem_newptrclear(sizeof(_asyncfile_params)));
}

void asyncfile_params_default(_asyncfile_params *params)
{
    if (params)
        std::memset(params, 0, sizeof *params);
}

void asyncfile_params_free(_asyncfile_params *params) { sysmem_freeptr(params); }

asyncfile_callback asyncfile_callback_new(asyncfile_callback fn) { return fn; }

void asyncfile_callback_free(asyncfile_callback) {}
