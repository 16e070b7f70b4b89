// Arrays written into and read from the audio engine's sample buffers, run in a patcher. The engine
// lies outside the application, so these tests bind its six buffer functions themselves, over fake
// buffers that answer "sizeinsamps" and "dirty": "stereo" (4 frames of 2 channels) and "short" (3
// frames of 1). Writes are read back through "array.frombuffer".
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_cast.h"
#include "support/objects/value_fixtures.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"

namespace {

using vorl::as_method;
using vorl::test::ConsoleLine;
using vorl::test::posted;
using MessagesCase = vorl::test::PatcherMessagesCase;

// Fakes the audio engine inside the test process and checks what array writes do to its buffers.
// Six plain functions are hung on the thing fields of symbols; a reference made through them keeps
// a name, and that name leads through the buffers() map to a FakeBuffer. The fixture binds the
// functions, then makes fresh buffers for each test. The message cases judge by the console, while
// the resize and thread tests look straight into a FakeBuffer to see when it changed.
struct FakeBuffer {
    object ob;
    long frames;
    long channels;
    // Held by pointer because the object is allocated by byte size, with no C++ constructor or
    // destructor run for it; make_buffer creates the vector and buffer_free deletes it.
    std::vector<float> *samples;
    // Counts the dirty messages, so one can be told from several. Nothing here sets it to 0: the
    // tests rely on object_alloc returning zeroed memory.
    long dirty;
};

struct FakeRef {
    object ob;
    // Looked up again on each ref_getobject call, so a reference holds no buffer pointer that
    // could go stale.
    symbol *name;
};

std::map<symbol *, FakeBuffer *> &buffers()
{
    static std::map<symbol *, FakeBuffer *> made;
    return made;
}

// Clears the contents as well as resizing: 4 frames of 2 channels become 8 zeros. That lets the
// thread tests tell a resize from a write.
void buffer_sizeinsamps(FakeBuffer *x, long frames, long channels)
{
    x->frames = frames;
    x->channels = channels;
    x->samples->assign(static_cast<size_t>(frames * channels), 0.0f);
}

void buffer_dirty(FakeBuffer *x) { ++x->dirty; }
void buffer_free(FakeBuffer *x) { delete x->samples; }

vorlclass *buffer_class()
{
    // The static runs the lambda once per process, so later fixtures reuse the class instead of
    // registering its name again.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("array_test_buffer", nullptr, as_method(buffer_free), sizeof(FakeBuffer), nullptr, 0);
        class_addmethod(made, as_method(buffer_sizeinsamps), "sizeinsamps", AT_LONG, AT_LONG, 0);
        class_addmethod(made, as_method(buffer_dirty), "dirty", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

vorlclass *ref_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("array_test_buffer_ref", nullptr, nullptr, sizeof(FakeRef), nullptr, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

object *ref_new(object *, symbol *name)
{
    auto *x = static_cast<FakeRef *>(object_alloc(ref_class()));
    x->name = name;
    return &x->ob;
}

object *ref_getobject(object *ref)
{
    auto found = buffers().find(reinterpret_cast<FakeRef *>(ref)->name);
    // An unknown name gives null, which the ANameNoBufferHolds case turns into status 0 with no
    // error line.
    return found == buffers().end() ? nullptr : &found->second->ob;
}

long getframecount(object *b) { return reinterpret_cast<FakeBuffer *>(b)->frames; }
long getchannelcount(object *b) { return reinterpret_cast<FakeBuffer *>(b)->channels; }
// The pointer lasts only until the next sizeinsamps, whose assign may move the storage.
float *locksamples(object *b) { return reinterpret_cast<FakeBuffer *>(b)->samples->data(); }
void unlocksamples(object *) {}

void bind_services()
{
    const std::pair<const char *, void *> services[] = {
        {"##buffer_ref_new##", reinterpret_cast<void *>(ref_new)},
        {"##buffer_ref_getobject##", reinterpret_cast<void *>(ref_getobject)},
        {"##buffer_getframecount##", reinterpret_cast<void *>(getframecount)},
        {"##buffer_getchannelcount##", reinterpret_cast<void *>(getchannelcount)},
        {"##buffer_locksamples##", reinterpret_cast<void *>(locksamples)},
        {"##buffer_unlocksamples##", reinterpret_cast<void *>(unlocksamples)},
    };
    // TearDown leaves these bindings in place, so they outlive the test that made them.
    for (const auto &[name, fn] : services)
        gensym(name)->thing = fn;
}

FakeBuffer *make_buffer(const char *name, long frames, long channels)
{
    auto *x = static_cast<FakeBuffer *>(object_alloc(buffer_class()));
    // The vector must exist before buffer_sizeinsamps, which assigns through it.
    x->samples = new std::vector<float>();
    buffer_sizeinsamps(x, frames, channels);
    buffers()[gensym(name)] = x;
    return x;
}

// Runs the main thread's queue until it is empty, whatever earlier tests left there.
void run_main_queue()
{
    for (int pass = 0; pass < 1000; ++pass)
        sched_dequeue();
}

class ArrayBuffers : public vorl::test::PatcherMessages {
protected:
    void SetUp() override
    {
        PatcherMessages::SetUp();
        bind_services();
        stereo_ = make_buffer("stereo", 4, 2);
        short_ = make_buffer("short", 3, 1);
    }
    void TearDown() override
    {
        // The base class goes first, so that whatever it takes down still finds the buffers alive.
        PatcherMessages::TearDown();
        for (auto &[name, buffer] : buffers())
            object_free(&buffer->ob);
        // An entry left behind would let ref_getobject hand out a freed buffer.
        buffers().clear();
    }

    FakeBuffer *stereo_ = nullptr;
    FakeBuffer *short_ = nullptr;
};

TEST_P(ArrayBuffers, PrintWhatTheMessagesCause)
{
    ASSERT_NE(run("objects/array/", GetParam()), nullptr);
    EXPECT_EQ(console(), GetParam().console);
}

// Each send is a box, an inlet and a message, and the expected console is compared whole and in
// order. A stereo read gives the first channel's 4 frames before the second's, so 0.5 0.25 written
// to the second channel show up as values five and six of eight. Five values sent to the 3-frame
// buffer leave 1 2 3 with status 1, while the resizing box makes room for all five.
const MessagesCase kTransfers[] = {
    {"ReadAStereoBufferAsTwoChannels", "buffers.vorlpat", {{"fromstereo", 0, "bang"}},
     {posted("fromstereo_channels", "2"), posted("fromstereo", "0. 0. 0. 0. 0. 0. 0. 0.")}},
    {"WriteIntoTheSecondChannel", "buffers.vorlpat", {{"tostereo", 0, "list 0.5 0.25"}, {"fromstereo", 0, "bang"}},
     {posted("tostereo_status", "1"), posted("fromstereo_channels", "2"),
      posted("fromstereo", "0. 0. 0. 0. 0.5 0.25 0. 0.")}},
    {"ReadOneChannelFlat", "buffers.vorlpat", {{"tostereo", 0, "list 1 2 3 4"}, {"fromflat", 0, "bang"}},
     {posted("tostereo_status", "1"), posted("fromflat_channels", "1"), posted("fromflat", "1. 2. 3. 4.")}},
    {"WriteWhatFits", "buffers.vorlpat", {{"toshort", 0, "list 1 2 3 4 5"}, {"fromshort", 0, "bang"}},
     {posted("toshort_status", "1"), posted("fromshort_channels", "1"), posted("fromshort", "1. 2. 3.")}},
    {"ResizeToFitTheData", "buffers.vorlpat", {{"resize", 0, "list 1 2 3 4 5"}, {"fromshort", 0, "bang"}},
     {posted("resize_status", "1"), posted("fromshort_channels", "1"), posted("fromshort", "1. 2. 3. 4. 5.")}},
    {"AnOffsetAtTheEndIsTooShort", "buffers.vorlpat", {{"offset", 0, "list 1 2"}},
     {{"array.tobuffer", "bad offset, buffer is too short", 1}, posted("offset_status", "0")}},
    {"ReadingFromTheEndIsABadOffset", "buffers.vorlpat", {{"frombad", 0, "bang"}},
     {{"array.frombuffer", "bad frame offset", 1}}},
    {"ArraysMixedWithValuesAreRefused", "buffers.vorlpat", {{"tostereo", 0, "list emptyarray 1"}},
     {{"array.tobuffer", "bad format of input array, only values or arrays are permitted", 1},
      posted("tostereo_status", "0")}},
    {"ANameNoBufferHolds", "buffers.vorlpat", {{"missing", 0, "list 1"}}, {posted("missing_status", "0")}},
};

INSTANTIATE_TEST_SUITE_P(Transfers, ArrayBuffers, testing::ValuesIn(kTransfers),
                         [](const auto &c) { return std::string(c.param.name); });

TEST_F(ArrayBuffers, AResizeAsksForTheFramesAndChannelsAndMarksTheBufferDirty)
{
    ASSERT_NE(run("objects/array/", {"", "buffers.vorlpat", {{"resize", 0, "list 1 2 3 4 5"}}, {}}), nullptr);
    EXPECT_EQ(short_->frames, 5);
    EXPECT_EQ(short_->channels, 1);
    // The resize and the write together announce one change, not two.
    EXPECT_EQ(short_->dirty, 1);
}

TEST_F(ArrayBuffers, AResizeOffTheMainThreadWritesThere)
{
    object *p = load("objects/array/buffers.vorlpat");
    ASSERT_NE(p, nullptr);
    object *resize = named(p, "resize");
    clear_console();
    atom values[4];
    for (long i = 0; i < 4; ++i)
        atom_setlong(&values[i], i + 1);
    std::thread other([&] { typedmess(resize, gensym("list"), 4, values); });
    // Joining before the checks means that whatever has changed by now was done on the other
    // thread, as the main queue has not run.
    other.join();
    EXPECT_EQ(short_->frames, 4) << "resized at once";
    EXPECT_EQ(console(), std::vector<ConsoleLine>{}) << "the write waits for the main thread";
    run_main_queue();
    EXPECT_EQ(console(), std::vector<ConsoleLine>{posted("resize_status", "1")});
    EXPECT_EQ(*short_->samples, (std::vector<float>{1, 2, 3, 4}));
}

TEST_F(ArrayBuffers, ADeferredWriteGoesWithItsObject)
{
    object *p = load("objects/array/buffers.vorlpat");
    ASSERT_NE(p, nullptr);
    atom values[4];
    for (long i = 0; i < 4; ++i)
        atom_setlong(&values[i], i + 1);
    std::thread other([&] { typedmess(named(p, "resize"), gensym("list"), 4, values); });
    other.join();
    // Closing comes before the queue runs, so the waiting write finds its object gone.
    close(p);
    run_main_queue();
    // The four zeros come from the resize, which had already happened on the other thread.
    EXPECT_EQ(*short_->samples, (std::vector<float>(4, 0.0f))) << "nothing written after the object went";
    EXPECT_EQ(short_->dirty, 0);
}

// A run of the patcher that binds no services: whether both objects post that they cannot reach them.
struct Unbound : vorl::test::PatcherMessages {
    // TestBody is pure virtual in the base, and this class is created by hand rather than by the
    // test runner.
    void TestBody() override {}
    bool posts_the_error()
    {
        // Called by hand for the same reason. It is the base SetUp, which leaves out the binding
        // done by ArrayBuffers.
        SetUp();
        const MessagesCase c{"", "buffers.vorlpat", {{"toshort", 0, "list 1"}, {"fromshort", 0, "bang"}}, {}};
        return run("objects/array/", c) &&
               console() == std::vector<ConsoleLine>{{"array.tobuffer", "can't resolve Qzm methods", 1},
                                                     {"array.frombuffer", "can't resolve Qzm methods", 1}};
    }
};

// The services are kept once found, so only a process that never bound them shows their absence: the
// test runs itself again alone, binding nothing.
TEST(ArrayBuffersUnbound, WithoutTheEngineTheServicesCannotBeResolved)
{
    // This style starts the test program afresh for the child; a plain fork would inherit bindings
    // made by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child's console cannot be read from the parent, so the verdict travels as the exit code.
    EXPECT_EXIT(std::exit(Unbound().posts_the_error() ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
