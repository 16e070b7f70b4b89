// asyncfile_test.cpp: queued file I/O: reads, writes and end-of-file requests on handles in memory, in
// windows of files and on files, the callback on the I/O thread, requests carried out in queue order,
// handles without a file, a full queue, the request records and the end of the I/O.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "kernel/sysfile/asyncfile.h"
#include "kernel/sysfile/sysfile_native.h"
#include "kernel/sysfile/sysfile_test_support.h"
#include "vorl/class.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/systhread.h"

namespace {

// What the callbacks saw, in the order they ran.
struct Calls {
    // Guards both members below: callbacks write them on the I/O thread while the test may read
    // them on its own.
    std::mutex mutex;
    std::vector<_asyncfile_params *> order;
    bool any_on_main = false;
};

// The callback receives nothing but the request, so it finds its record through this pointer. It
// must be set before the first request with record_call is queued and stay set until the last one
// has run.
Calls *g_calls = nullptr;

void record_call(_asyncfile_params *p)
{
    std::lock_guard lock(g_calls->mutex);
    g_calls->order.push_back(p);
    g_calls->any_on_main = g_calls->any_on_main || systhread_ismainthread();
}

class Asyncfile : public testing::Test {
protected:
    void SetUp() override
    {
        vorl::test::objects_up();
        g_calls = &calls_;
    }
    // Requests queued without waiting must be finished by now, since record_call does not check
    // for null. Tests that queue such requests end with one that waits behind them.
    void TearDown() override { g_calls = nullptr; }

    // A request of the kind on the handle, waiting, with the recording callback.
    static _asyncfile_params request(_asyncfile *handle, int32_t kind, int64_t position, int64_t count, void *buffer)
    {
        _asyncfile_params p{};
        p.file = handle;
        p.kind = kind;
        // With this flag the call returns after the request is done, so the request and its buffer
        // may live on the test's stack.
        p.flags = ASYNCFILE_FLAG_WAIT;
        p.position = position;
        p.requestcount = count;
        p.buffer = buffer;
        p.callback = record_call;
        p.result = 12345;  // overwritten by every request that is carried out
        // The copy the caller holds is the one to be queued. The I/O thread works on its address,
        // so it must not move until the request is done.
        return p;
    }

    Calls calls_;
};

// One request on the eight bytes "abcdefgh" and what it leaves behind. A null read marks the kinds
// that deliver no bytes.
struct MemoryCase {
    const char *name;
    int32_t kind;
    int64_t position;
    int64_t count;
    vorl_err result;
    int64_t done;
    const char *read;  // the bytes read, for reads
};

class AsyncfileMemory : public Asyncfile, public testing::WithParamInterface<MemoryCase> {};

TEST_P(AsyncfileMemory, RequestOnAHandleInMemory)
{
    char bytes[] = "abcdefgh";
    sysfile_handle f = nullptr;
    // The size 8 leaves the closing zero of the array out of the file, so reads end after "h".
    ASSERT_EQ(sysfile_openptrsize(bytes, 8, SYSFILE_WRITABLE, &f), 0);
    _asyncfile *handle = asyncfile_handle_new(f, READ_PERM, 0);
    const MemoryCase &c = GetParam();
    // Zeroed and longer than any read in the table, so what was read always ends as a C string.
    char buffer[16] = {};
    _asyncfile_params p = request(handle, c.kind, c.position, c.count, buffer);
    // The 0 returned here means that the request was queued; whether it worked is told by
    // p.result, as the rows with -1 show.
    ASSERT_EQ(asyncfile_makerequest(&p), 0);
    EXPECT_EQ(p.result, c.result);
    EXPECT_EQ(p.donecount, c.done);
    if (c.read) {
        EXPECT_EQ(std::string(buffer), c.read);
        // A read also lowers the requested count to what it delivered: asked for 10 bytes at
        // position 6, it leaves 2 in both counts.
        EXPECT_EQ(p.requestcount, c.done);
    }
    EXPECT_EQ(std::string(bytes), "abcdefgh");  // nothing is written to memory
    // The callback runs once for failed requests as well, so a caller can rely on it to learn that
    // a queued request is finished.
    ASSERT_EQ(calls_.order.size(), 1u);
    EXPECT_EQ(calls_.order[0], &p);
    EXPECT_FALSE(calls_.any_on_main);
    EXPECT_EQ(asyncfile_close(handle), 0);
}

// Reading past the end of memory succeeds with no bytes, and a negative position is raised to 0
// without shortening the count: -5 with count 2 still gives "ab".
INSTANTIATE_TEST_SUITE_P(
    Kinds, AsyncfileMemory,
    testing::Values(MemoryCase{"ReadInside", ASYNCFILE_READ, 2, 3, 0, 3, "cde"},
                    MemoryCase{"ReadCutAtTheEnd", ASYNCFILE_READ, 6, 10, 0, 2, "gh"},
                    MemoryCase{"ReadPastTheEndGivesNothing", ASYNCFILE_READ, 20, 4, 0, 0, ""},
                    MemoryCase{"ReadAtANegativePositionStartsAtZero", ASYNCFILE_READ, -5, 2, 0, 2, "ab"},
                    MemoryCase{"WriteIsRefusedAndTheCallbackRuns", ASYNCFILE_WRITE, 0, 3, -1, 0, nullptr},
                    MemoryCase{"UnknownKind", 99, 0, 0, -1, 0, nullptr}),
    vorl::test::CaseName{});

TEST_F(Asyncfile, EndOfFileOfAHandleInMemory)
{
    char bytes[] = "abcdefgh";
    sysfile_handle f = nullptr;
    ASSERT_EQ(sysfile_openptrsize(bytes, 8, 0, &f), 0);
    _asyncfile *handle = asyncfile_handle_new(f, READ_PERM, 0);
    int64_t eof = 0;
    EXPECT_EQ(asyncfile_geteof(handle, &eof), 0);
    EXPECT_EQ(eof, 8);
    // The end can be lowered inside the given memory but not raised beyond its 8 bytes.
    EXPECT_EQ(asyncfile_seteof(handle, 20), -1);  // more than the memory holds
    EXPECT_EQ(asyncfile_seteof(handle, 3), 0);
    EXPECT_EQ(asyncfile_geteof(handle, &eof), 0);
    EXPECT_EQ(eof, 3);
    asyncfile_close(handle);
}

// A file of the tests' folder holding the text, opened for reading and writing.
sysfile_handle open_file(const char *name, const std::string &text)
{
    const std::string path = vorl::test::temp_file(name);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the file is opened again.
    std::ofstream(path, std::ios::binary) << text;
    sysfile_handle f = nullptr;
    // ASSERT_EQ cannot be used in a function that returns a value, so after a failure the caller
    // still receives f.
    EXPECT_EQ(sysfile_open_native(path.c_str(), vorl::platform::ForkAccess::read_write, false, &f), 0);
    return f;
}

TEST_F(Asyncfile, ReadsInAWindowOfAFileStopAtItsEnd)
{
    sysfile_handle f = open_file("asyncfile_window", "0123456789");
    // Positions now count from byte 2 of the file. Position 3 is the file's "5", and of the 10
    // bytes asked for, just the 2 up to the window's end are read.
    sysfile_subfile(f, 2, 5);  // "23456"
    _asyncfile *handle = asyncfile_handle_new(f, READ_PERM, 0);
    char buffer[16] = {};
    _asyncfile_params cut = request(handle, ASYNCFILE_READ, 3, 10, buffer);
    ASSERT_EQ(asyncfile_makerequest(&cut), 0);
    EXPECT_EQ(cut.result, 0);
    EXPECT_EQ(cut.donecount, 2);
    EXPECT_EQ(std::string(buffer), "56");
    // Position 5 is exactly the window's end. Unlike a handle in memory, which answers 0 there, a
    // file reports -39 and clears both counts.
    _asyncfile_params at_end = request(handle, ASYNCFILE_READ, 5, 4, buffer);
    ASSERT_EQ(asyncfile_makerequest(&at_end), 0);
    EXPECT_EQ(at_end.result, -39);
    EXPECT_EQ(at_end.requestcount, 0);
    EXPECT_EQ(at_end.donecount, 0);
    int64_t eof = 0;
    EXPECT_EQ(asyncfile_geteof(handle, &eof), 0);
    // The size is that of the window, not the 10 bytes of the file.
    EXPECT_EQ(eof, 5);
    asyncfile_close(handle);
}

TEST_F(Asyncfile, WritesReadsAndSizesAFile)
{
    sysfile_handle f = open_file("asyncfile_file", "");
    _asyncfile *handle = asyncfile_handle_new(f, RW_PERM, 7);
    // The third argument of asyncfile_handle_new is kept in the handle as given.
    EXPECT_EQ(handle->value, 7);
    char text[] = "queued bytes";
    _asyncfile_params write = request(handle, ASYNCFILE_WRITE, 0, 12, text);
    ASSERT_EQ(asyncfile_makerequest(&write), 0);
    EXPECT_EQ(write.result, 0);
    EXPECT_EQ(write.donecount, 12);
    char buffer[16] = {};
    _asyncfile_params read = request(handle, ASYNCFILE_READ, 7, 5, buffer);
    ASSERT_EQ(asyncfile_makerequest(&read), 0);
    EXPECT_EQ(std::string(buffer), "bytes");
    // Shortening the file from 12 bytes to 6 leaves "queued", which is read back from disk after
    // the handle is closed.
    EXPECT_EQ(asyncfile_seteof(handle, 6), 0);
    int64_t eof = 0;
    EXPECT_EQ(asyncfile_geteof(handle, &eof), 0);
    EXPECT_EQ(eof, 6);
    EXPECT_EQ(asyncfile_close(handle), 0);
    EXPECT_EQ(vorl::test::contents(vorl::test::temp_file("asyncfile_file")), "queued");
}

TEST_F(Asyncfile, RequestsWithoutWaitingRunInQueueOrder)
{
    char bytes[] = "abcdefgh";
    sysfile_handle f = nullptr;
    ASSERT_EQ(sysfile_openptrsize(bytes, 8, 0, &f), 0);
    _asyncfile *handle = asyncfile_handle_new(f, READ_PERM, 0);
    // Both vectors get their full size up front. The queue holds pointers to their elements, and
    // growing a vector would move them while the I/O thread uses them.
    std::vector<_asyncfile_params> requests(50);
    std::vector<char> buffers(50);
    for (size_t i = 0; i < requests.size(); ++i) {
        // Each request reads one byte into a place of its own, such as "b" for request 9, so a
        // mixed-up position or buffer shows.
        requests[i] = request(handle, ASYNCFILE_READ, static_cast<int64_t>(i % 8), 1, &buffers[i]);
        // Clears the waiting flag set by request(), so that many reads can be pending at once.
        requests[i].flags = 0;
        ASSERT_EQ(asyncfile_read(&requests[i]), 0);
    }
    int64_t eof = 0;
    asyncfile_geteof(handle, &eof);  // waits, and runs after every read queued before it
    // The callbacks ran on another thread, so the list is read under the same mutex they wrote it
    // with.
    std::lock_guard lock(calls_.mutex);
    ASSERT_EQ(calls_.order.size(), requests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(calls_.order[i], &requests[i]);
        EXPECT_EQ(buffers[i], bytes[i % 8]);
    }
    asyncfile_close(handle);
}

TEST_F(Asyncfile, AHandleWithoutAFileRefusesFileKindsAndServesObjectMethods)
{
    _asyncfile *handle = asyncfile_handle_new(nullptr, 0, 0);
    // File requests on such a handle are still queued and still run their callback; the refusal
    // shows as -1 in the result, not in the return value.
    for (int32_t kind : {ASYNCFILE_READ, ASYNCFILE_WRITE, ASYNCFILE_CLOSE, ASYNCFILE_GETEOF, ASYNCFILE_SETEOF}) {
        char buffer[4];
        _asyncfile_params p = request(handle, kind, 0, 4, buffer);
        ASSERT_EQ(asyncfile_makerequest(&p), 0) << kind;
        EXPECT_EQ(p.result, -1) << kind;
    }
    EXPECT_EQ(calls_.order.size(), 5u);
    int64_t eof = 0;
    EXPECT_EQ(asyncfile_geteof(handle, &eof), -1);
    EXPECT_EQ(asyncfile_geteof(nullptr, &eof), -1);
    EXPECT_EQ(asyncfile_close(handle), 0);
}

// An object whose method "fetch" records the request it was sent, and may hold the I/O thread.
struct Streamer {
    // The object header comes first, so a pointer to the Streamer is also a pointer to its object.
    object ob;
};

// A two-way signal: entered tells the test that the I/O thread is inside the method, and released
// lets that thread go on. Both are guarded by mutex.
struct Hold {
    std::mutex mutex;
    std::condition_variable cond;
    bool entered = false, released = true;
};
// While this is null the method returns at once; a test that sets it can stop the I/O thread
// inside the method.
Hold *g_hold = nullptr;
// Atomic because the I/O thread stores it and the test thread loads it.
std::atomic<_asyncfile_params *> g_fetched{nullptr};

void *streamer_fetch(Streamer *, _asyncfile_params *p)
{
    g_fetched = p;
    p->result = 77;
    if (Hold *h = g_hold) {
        std::unique_lock lock(h->mutex);
        h->entered = true;
        h->cond.notify_all();
        // The predicate is checked before sleeping and after each wake-up, so an early release is
        // not missed and a spurious wake-up does not end the hold. Waiting gives up the mutex,
        // which the test needs to read entered and set released.
        h->cond.wait(lock, [h] { return h->released; });
    }
    return nullptr;
}

object *new_streamer()
{
    // The static initialiser registers the class once, on the first call; later streamers share
    // it.
    static vorlclass *const c = [] {
        vorlclass *k = class_new("asyncfile_streamer", nullptr, nullptr, sizeof(Streamer), nullptr, 0);
        class_addmethod(k, vorl::as_method(streamer_fetch), "fetch", AT_DIRECT, 0);
        return k;
    }();
    return static_cast<object *>(object_alloc(c));
}

TEST_F(Asyncfile, ObjectMethodRequestsReachTheirObject)
{
    _asyncfile *handle = asyncfile_handle_new(nullptr, 0, 0);
    object *target = new_streamer();
    _asyncfile_params p = request(handle, 0, 0, 0, nullptr);
    p.target = target;
    p.method = gensym("fetch");
    ASSERT_EQ(asyncfile_object_method(&p), 0);
    // The request was made with kind 0, so the call itself set the kind. The method is given the
    // address of the request, and the 77 it stores there is left in place.
    EXPECT_EQ(p.kind, ASYNCFILE_OBJECT_METHOD);
    EXPECT_EQ(g_fetched.load(), &p);
    EXPECT_EQ(p.result, 77);
    EXPECT_EQ(calls_.order.size(), 1u);
    object_free(target);
    asyncfile_close(handle);
}

TEST_F(Asyncfile, AFullQueueRefusesTheNextRequest)
{
    _asyncfile *handle = asyncfile_handle_new(nullptr, 0, 0);
    object *target = new_streamer();
    Hold hold;
    // Set before g_hold is published, or the method could find the default true and return without
    // holding the thread.
    hold.released = false;
    g_hold = &hold;
    // This request must not wait, since the test itself has to release the thread later. It has no
    // callback, so the list counts just the requests queued behind it.
    _asyncfile_params holder{};
    holder.file = handle;
    holder.target = target;
    holder.method = gensym("fetch");
    ASSERT_EQ(asyncfile_object_method(&holder), 0);
    {
        // Until the method is entered, the first request may still take up a place in the queue,
        // and the last of the pending ones would then be refused.
        std::unique_lock lock(hold.mutex);
        hold.cond.wait(lock, [&] { return hold.entered; });
    }
    // The I/O thread holds the first request; the queue fills behind it.
    std::vector<_asyncfile_params> pending(ASYNCFILE_QUEUE_SIZE);
    for (_asyncfile_params &p : pending) {
        p.file = handle;
        // An unknown kind does no I/O but still runs its callback, which is enough to count the
        // requests.
        p.kind = 99;
        p.callback = record_call;
        ASSERT_EQ(asyncfile_makerequest(&p), 0);
    }
    _asyncfile_params refused{};
    refused.file = handle;
    refused.callback = record_call;
    // A full queue answers -1 at once instead of blocking, and the callback of the refused request
    // never runs.
    EXPECT_EQ(asyncfile_read(&refused), -1);
    {
        std::lock_guard lock(hold.mutex);
        hold.released = true;
    }
    hold.cond.notify_all();
    // Waits behind the whole queue, once there is room for it.
    _asyncfile_params last{};
    last.kind = 99;
    last.flags = ASYNCFILE_FLAG_WAIT;
    // The queue may still be full just after the release, so the request is tried again until the
    // I/O thread has made room.
    while (asyncfile_makerequest(&last) != 0)
        std::this_thread::yield();
    // The waiting request has finished, so the method has left its wait and nothing uses hold any
    // longer. Clearing the pointer or leaving the scope earlier could break the held thread.
    g_hold = nullptr;
    std::lock_guard lock(calls_.mutex);
    EXPECT_EQ(calls_.order.size(), pending.size());
    EXPECT_EQ(std::count(calls_.order.begin(), calls_.order.end(), &refused), 0);
    object_free(target);
    asyncfile_close(handle);
}

TEST_F(Asyncfile, RequestRecords)
{
    EXPECT_EQ(asyncfile_makerequest(nullptr), -1);
    EXPECT_EQ(asyncfile_read(nullptr), -1);
    _asyncfile_params *p = asyncfile_params_new();
    ASSERT_NE(p, nullptr);
    const _asyncfile_params zero{};
    // A new record is zero throughout, the same state that asyncfile_params_default restores after
    // fields were set.
    EXPECT_EQ(std::memcmp(p, &zero, sizeof zero), 0);
    p->kind = 3;
    p->position = 9;
    p->callback = record_call;
    asyncfile_params_default(p);
    EXPECT_EQ(std::memcmp(p, &zero, sizeof zero), 0);
    // Null is accepted both here and by asyncfile_params_free.
    asyncfile_params_default(nullptr);
    asyncfile_params_free(p);
    asyncfile_params_free(nullptr);
    // The function comes back unchanged, so it can be stored directly as the callback of a
    // request.
    EXPECT_EQ(asyncfile_callback_new(record_call), record_call);
    asyncfile_callback_free(record_call);
}

// The end of the I/O is for good, so it is shown in a process of its own.
TEST(AsyncfileDeathTest, AfterTerminateEarlierRequestsAreDoneAndLaterOnesRefused)
{
    // A plain fork copies just the calling thread, so the child could lack a running I/O thread.
    // This style starts the test program anew for the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The checks are gathered into the exit code because a failed expectation in the child would
    // not be counted by the parent. The last request carries the waiting flag, so it also shows
    // that a request made after the end is refused and does not wait for a thread that is gone.
    EXPECT_EXIT(
        {
            vorl::test::objects_up();
            Calls calls;
            g_calls = &calls;
            char bytes[] = "abcdefgh";
            sysfile_handle f = nullptr;
            sysfile_openptrsize(bytes, 8, 0, &f);
            _asyncfile *handle = asyncfile_handle_new(f, READ_PERM, 0);
            std::vector<_asyncfile_params> earlier(20);
            std::vector<char> buffers(20);
            bool queued = true;
            for (size_t i = 0; i < earlier.size(); ++i) {
                // No waiting flag is set, so some reads may still be pending when
                // asyncfile_terminate is called, and it has to finish them before it returns.
                earlier[i].file = handle;
                earlier[i].position = static_cast<int64_t>(i % 8);
                earlier[i].requestcount = 1;
                earlier[i].buffer = &buffers[i];
                earlier[i].callback = record_call;
                queued = queued && asyncfile_read(&earlier[i]) == 0;
            }
            asyncfile_terminate();
            bool done = calls.order.size() == earlier.size();
            for (size_t i = 0; i < earlier.size(); ++i)
                done = done && buffers[i] == bytes[i % 8] && earlier[i].donecount == 1;
            _asyncfile_params later{};
            later.file = handle;
            later.requestcount = 1;
            later.buffer = buffers.data();
            later.flags = ASYNCFILE_FLAG_WAIT;
            const bool refused = asyncfile_read(&later) == -1 && calls.order.size() == earlier.size();
            std::exit(queued && done && refused ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
