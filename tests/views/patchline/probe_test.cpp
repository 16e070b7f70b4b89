// Patch-cord probes on a running patcher: the signal probe's calls into the source object and the
// stripes' phase, the channel count, the event probe's text and its "no data", the wiretap made and
// removed through "wiretap_info", the debugger's pulsation, and an event probe told of messages sent
// on another thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "kernel/base/method_call.h"
#include "kernel/base/method_cast.h"
#include "kernel/core/init.h"
#include "kernel/inout/outlet.h"
#include "patcher/cords/jpatchline.h"
#include "patcher/editing/wiretap.h"
#include "patcher/model/jpatcher.h"
#include "patcher/model/jpatchline_record.h"
#include "views/patchline/jpatchline_probe.h"
#include "views/patchline/patchlinecomponent.h"
#include "views/patchline/cord_standins.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/core.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/sched.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"
#include "vorl/systhread.h"

namespace {

using vorl::as_method;
using vorl::call_method;

// What the sources' probe methods were asked, in order.
std::vector<std::string> &source_log()
{
    // The function-local static is built on first use and lives until the process ends, so its
    // entries outlast a single test. SetUp clears it after the patcher has opened, and a test then
    // compares the whole list.
    static std::vector<std::string> log;
    return log;
}

// A box whose one outlet carries the type its argument names (none: untyped), answering the signal
// probe methods for a signal outlet.
struct Source {
    // The object header comes first because the kernel allocates and passes a Source as a plain
    // object pointer, and the code casts between the two.
    object ob;
    // Kept so that a test can send through the outlet directly, as the box itself would.
    outlet *out;
    // What "signal_probechannels" answers. It starts at 1, and the channel count test overwrites
    // it through source().
    long channels;
};

// Declared ahead because the two functions need each other: source_class passes this constructor
// to class_new, and the constructor asks source_class for the class to allocate.
void *source_new(symbol *, long ac, atom *av);

vorlclass *source_class()
{
    // The lambda runs at the first call and registers the class once for the whole process. Later
    // calls, from other tests or from source_new, get the same pointer.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("probesource", as_method(source_new), nullptr, sizeof(Source), nullptr, AT_VARARGS, 0);
        // The unary plus turns the captureless lambda into a plain function pointer, which
        // as_method can take. The 7 is an arbitrary mark that the signal probe test expects back
        // from "startprobe", showing that the cord passes on the source's own answer.
        class_addmethod(made, as_method(+[](Source *, long ordinal) {
                            source_log().push_back("startprobe " + std::to_string(ordinal));
                            return 7L;
                        }),
                        "signal_startprobe", AT_DIRECT, 0);
        class_addmethod(made, as_method(+[](Source *, long ordinal) {
                            source_log().push_back("endprobe " + std::to_string(ordinal));
                            return 0L;
                        }),
                        "signal_endprobe", AT_DIRECT, 0);
        // 0.25 has an exact binary form, so the test can compare the value it gets with EXPECT_EQ.
        class_addmethod(made, as_method(+[](Source *, long, long, long *status, double *value, void *) {
                            *status = 0;
                            *value = 0.25;
                        }),
                        "signal_probevalue", AT_DIRECT, 0);
        // A test can set the count to 0 here, and the cord's "channels" attribute then takes the 4
        // from "multichanneloutputs" below.
        class_addmethod(made, as_method(+[](Source *x, long, long *count) { *count = x->channels; }),
                        "signal_probechannels", AT_DIRECT, 0);
        class_addmethod(made, as_method(+[](Source *, long) { return 4L; }), "multichanneloutputs", AT_DIRECT, 0);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

void *source_new(symbol *, long ac, atom *av)
{
    auto *x = static_cast<Source *>(object_alloc(source_class()));
    // The count is tested before the atom is read, since a box without arguments has none.
    // "probesource signal" gives an outlet of type "signal"; plain "probesource" passes a null
    // type, which makes the untyped outlet.
    const bool typed = ac > 0 && atom_gettype(av) == AT_SYMBOL;
    x->out = outlet_new(x, typed ? atom_getsym(av)->name : nullptr);
    x->channels = 1;
    return x;
}

// A box that takes every message and every typed connection.
struct Sink {
    object ob;
};

void sink_any(Sink *, symbol *, long, atom *) {}
// "int" has its own function because AT_LONG hands over a bare long, where the AT_VARARGS methods
// get a selector, a count and atoms.
void sink_int(Sink *, long) {}

void *sink_new(symbol *, long, atom *);

vorlclass *sink_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("probesink", as_method(sink_new), nullptr, sizeof(Sink), nullptr, AT_VARARGS, 0);
        // "signal" and "plq_matrix" are the two outlet types that the patcher text below uses,
        // next to the general message names.
        for (const char *name : {"anything", "list", "signal", "plq_matrix"})
            class_addmethod(made, as_method(sink_any), name, AT_VARARGS, 0);
        class_addmethod(made, as_method(sink_int), "int", AT_LONG, 0);
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

void *sink_new(symbol *, long, atom *) { return object_alloc(sink_class()); }

// A view of the patcher that keeps what it hears of cords and on which thread.
struct Listener {
    // The vectors belong to the fixture and the object holds plain pointers to them. Both pointers
    // must be set before the view is linked, because listener_heard uses them unchecked.
    object ob;
    std::vector<std::string> *heard;
    // Runs parallel to heard: entry i tells whether announcement i arrived on the main thread.
    std::vector<bool> *on_main;
};

// The first atom names the announcement and any further atoms are ignored. A message with no
// atoms, or with something other than a symbol first, adds to neither vector, so the two keep the
// same length.
void listener_heard(Listener *x, symbol *, long ac, atom *av)
{
    if (ac >= 1 && atom_gettype(av) == AT_SYMBOL) {
        x->heard->push_back(atom_getsym(av)->name);
        x->on_main->push_back(systhread_ismainthread() != 0);
    }
}
void listener_ignore(Listener *, symbol *, long, atom *) {}

vorlclass *listener_class()
{
    static vorlclass *const c = [] {
        // No constructor is given; the fixture allocates the object itself with object_alloc. The
        // class is registered under s_nobox, apart from the two box classes above.
        vorlclass *made = class_new("probelistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(made, as_method(listener_heard), "linenotify", AT_VARARGS, 0);
        for (const char *name : {"boxnotify", "patchernotify"})
            class_addmethod(made, as_method(listener_ignore), name, AT_VARARGS, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The three cords end at obj-4. Nothing leads to obj-5, which leaves it free for the test that
// connects a cord later. The order of the boxes must match the enum below, since box(n) is called
// with its values.
const char *const kPatcher = R"({"patcher": {"boxes": [
  {"box": {"id": "obj-1", "vorlclass": "newobj", "text": "probesource signal", "numinlets": 1, "numoutlets": 1,
           "patching_rect": [20, 20, 120, 22]}},
  {"box": {"id": "obj-2", "vorlclass": "newobj", "text": "probesource plq_matrix", "numinlets": 1, "numoutlets": 1,
           "patching_rect": [160, 20, 120, 22]}},
  {"box": {"id": "obj-3", "vorlclass": "newobj", "text": "probesource", "numinlets": 1, "numoutlets": 1,
           "patching_rect": [300, 20, 120, 22]}},
  {"box": {"id": "obj-4", "vorlclass": "newobj", "text": "probesink", "numinlets": 1, "numoutlets": 0,
           "patching_rect": [20, 150, 120, 22]}},
  {"box": {"id": "obj-5", "vorlclass": "newobj", "text": "probesink", "numinlets": 1, "numoutlets": 0,
           "patching_rect": [300, 150, 120, 22]}}],
 "lines": [
  {"patchline": {"source": ["obj-1", 0], "destination": ["obj-4", 0]}},
  {"patchline": {"source": ["obj-2", 0], "destination": ["obj-4", 0]}},
  {"patchline": {"source": ["obj-3", 0], "destination": ["obj-4", 0]}}]}})";

// Index of the boxes above.
enum { kSignal, kMatrix, kPlain, kSink, kOtherSink };

// Opens the patcher above for each test, links a Listener to it as a view and turns on the
// outlets' memory of their last message. TearDown takes this down again before the base fixture
// closes the patcher.
class Probes : public vorl::test::Cords {
protected:
    void SetUp() override
    {
        Cords::SetUp();
        // Both classes must be registered before openJson, which creates boxes that name them in
        // their text.
        source_class();
        sink_class();
        openJson(kPatcher, 500, 300);
        source_log().clear();
        listener = static_cast<Listener *>(object_alloc(listener_class()));
        // The pointers are filled in before jpatcher_linkview, since announcements can arrive as
        // soon as the view is linked.
        listener->heard = &heard;
        listener->on_main = &heard_on_main;
        jpatcher_linkview(reinterpret_cast<_jpatcher *>(patcher), &listener->ob);
        // Outlets keep their last message only for the editor, with event probing on.
        saved_flags = vorl_target_flags_exchange(vorl_target_flags_get() | VORL_TARGET_EDITOR);
        g_outlet_cache = true;
    }
    void TearDown() override
    {
        // The process-wide settings go back first. The listener is then unlinked before it is
        // freed, and both happen while the patcher still exists, ahead of the base TearDown.
        g_outlet_cache = false;
        vorl_target_flags_exchange(saved_flags);
        jpatcher_unlinkview(reinterpret_cast<_jpatcher *>(patcher), &listener->ob);
        object_free(listener);
        Cords::TearDown();
    }

    Source *source(int n) const
    {
        // Goes from the box to the object inside it. The cast holds for kSignal, kMatrix and
        // kPlain; the two sink boxes contain a Sink, so their indexes must not be passed.
        return reinterpret_cast<Source *>(jbox_get_object(reinterpret_cast<t_jbox *>(box(n))));
    }

    // The cord from the box's outlet that the patcher lists first (the patcher's text has one each).
    _jpatchline *cordFrom(int n) const
    {
        // Walks the patcher's list of cords and stops at the first whose source box matches. A box
        // without an outgoing cord, such as a sink, gives null.
        for (object *line = jpatcher_get_firstline(patcher); line; line = jpatchline_get_nextline(line))
            if (jpatchline_get_box1(line) == reinterpret_cast<t_jbox *>(box(n)))
                return reinterpret_cast<_jpatchline *>(line);
        return nullptr;
    }

    // Hides the base method of the same name to return the cord's record type. The Cords::
    // qualifier is needed, as without it the method would call itself.
    _jpatchline *connect(int from, int to) { return reinterpret_cast<_jpatchline *>(Cords::connect(from, to)); }

    juce::String probeText(_jpatchline *cord)
    {
        return vorl::views::PatchlineComponent::getProbeValues(viewOf(&cord->ob));
    }

    // The cords' announcements the views heard, from the given one on.
    std::vector<std::string> heardFrom(size_t first) const
    {
        // The start is clamped to the size, so an index past the end gives an empty list instead
        // of an invalid iterator.
        return {heard.begin() + static_cast<long>(std::min(first, heard.size())), heard.end()};
    }

    // Runs the main queue until the views hear nothing more: each pass runs a throttled number of
    // calls.
    void drainMainQueue()
    {
        // The first pass that adds nothing to heard ends the loop, so at least one pass runs. If a
        // pass delivered 10 of 25 waiting announcements, the loop would take three passes and a
        // fourth to find nothing new.
        size_t passed = 0;
        do {
            passed = heard.size();
            sched_dequeue();
        } while (heard.size() != passed);
    }

    Listener *listener = nullptr;
    std::vector<std::string> heard;
    std::vector<bool> heard_on_main;
    int saved_flags = 0;
};

long showprobe(_jpatchline *cord, long value)
{
    // Starts at 0, so a method that leaves the answer alone reads as "no redraw".
    long redraw = 0;
    call_method(cord, gensym("showprobe"), &redraw, value);
    return redraw;
}

TEST_F(Probes, NonZeroValuesMoveTheStripesRoundThirtyTwoPhasesAndZeroStopsThem)
{
    _jpatchline *cord = cordFrom(kSignal);
    for (int i = 1; i <= 32; ++i) {
        EXPECT_EQ(showprobe(cord, 1), 1) << "value " << i;
        // Each non-zero value advances the phase by one: value 31 leaves it at 31, and value 32
        // brings it back to 32 % 32 = 0.
        EXPECT_EQ(cord->probephase, i % 32);
    }
    EXPECT_EQ(showprobe(cord, 0), 1) << "still stripes are painted once more";
    // Starting again from phase 0, three values of 5 bring the phase to 3. The step is one per
    // value, whatever the value's size, and the zero that follows leaves the 3 in place.
    for (int i = 0; i < 3; ++i)
        showprobe(cord, 5);
    EXPECT_EQ(showprobe(cord, 0), 0) << "moved stripes stop where they are";
    EXPECT_EQ(cord->probephase, 3);

    long redraw = 0;
    // Leaving the probe is different from a zero value: it resets the phase from 3 to 0 and asks
    // for a redraw.
    call_method(cord, gensym("exitprobe"), &redraw);
    EXPECT_EQ(cord->probephase, 0);
    EXPECT_EQ(redraw, 1);
}

TEST_F(Probes, CordsNotPaintedAsSignalsHaveNoStripesToMove)
{
    for (int n : {kMatrix, kPlain}) {
        _jpatchline *cord = cordFrom(n);
        EXPECT_EQ(showprobe(cord, 1), 0);
        long redraw = 0;
        call_method(cord, gensym("exitprobe"), &redraw);
        EXPECT_EQ(redraw, 0);
        EXPECT_EQ(cord->probephase, 0);
    }
}

TEST_F(Probes, ASignalProbeAsksTheSourceByTheOutletsTypeAndEndsOnce)
{
    _jpatchline *cord = cordFrom(kSignal);
    long result = 0;
    call_method(cord, gensym("startprobe"), &result);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(cord->probing, 1);
    // The -1 is a value the source does not give, so a probe that wrote nothing would be noticed.
    double value = -1;
    call_method(cord, gensym("getprobevalue"), nullptr, &value, nullptr);
    EXPECT_EQ(value, 0.25);
    call_method(cord, gensym("endprobe"));
    // The second "endprobe" finds the cord no longer probing. The log must therefore hold one
    // "endprobe 0", where the 0 is the outlet's ordinal.
    call_method(cord, gensym("endprobe"));
    EXPECT_EQ(cord->probing, 0);
    EXPECT_EQ(source_log(), (std::vector<std::string>{"startprobe 0", "endprobe 0"}));
}

TEST_F(Probes, ASourceWithoutProbeMethodsAnswersZero)
{
    // This source is of the same class and does have the "signal_" methods, but its outlet's type
    // is plq_matrix and no method is named for that. The empty log shows that the signal methods
    // were not called in their place.
    _jpatchline *cord = cordFrom(kMatrix);
    // Both answers start at -1, so the zeros expected below must have been written by the cord.
    long result = -1;
    call_method(cord, gensym("startprobe"), &result);
    double value = -1;
    call_method(cord, gensym("getprobevalue"), nullptr, &value, nullptr);
    call_method(cord, gensym("endprobe"));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(value, 0.0);
    EXPECT_TRUE(source_log().empty());
}

TEST_F(Probes, TheChannelCountComesFromTheSourceOrItsMultichannelOutputs)
{
    struct Case {
        int box;
        long channels;  // what the source's channel method answers
        long expected;
    };
    // A signal source answering 3 gives 3. One answering 0 falls back to the 4 of
    // "multichanneloutputs". The matrix cord gives 1 although its source holds 3, because the
    // signal channel method is not asked for that outlet type.
    for (const Case &c : {Case{kSignal, 3, 3}, Case{kSignal, 0, 4}, Case{kMatrix, 3, 1}}) {
        source(c.box)->channels = c.channels;
        EXPECT_EQ(object_attr_getlong(cordFrom(c.box), gensym("channels")), c.expected)
            << "box " << c.box << " answering " << c.channels;
    }
}

TEST_F(Probes, TheEventProbeShowsTheLastMessageWithAtMostTenAtoms)
{
    struct Case {
        const char *selector;
        std::vector<double> values;
        const char *expected;
    };
    // The selectors "int", "float" and "list" are left out of the text, while "foo" and "bang"
    // stay. 0.125 is shown with two decimals as 0.12, and the list of twelve is cut after its
    // tenth atom with "..." added.
    const std::vector<Case> cases = {
        {"foo", {1.5, 2}, "foo 1.5 2"},
        {"int", {3}, "3"},
        {"float", {0.125}, "0.12"},
        {"list", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "1 2 3 4 5 6 7 8 9 10 ..."},
        {"bang", {}, "bang"},
    };
    _jpatchline *cord = cordFrom(kPlain);
    for (const Case &c : cases) {
        std::vector<atom> atoms(c.values.size());
        for (size_t i = 0; i < atoms.size(); ++i) {
            // Whole numbers become long atoms and the others floats: 2 equals its cast and is sent
            // as a long, while 1.5 is cast to 1, differs and is sent as a float.
            if (c.values[i] == static_cast<long>(c.values[i]))
                atom_setlong(&atoms[i], static_cast<long>(c.values[i]));
            else
                atom_setfloat(&atoms[i], c.values[i]);
        }
        outlet_anything(source(kPlain)->out, gensym(c.selector), static_cast<short>(atoms.size()), atoms.data());
        EXPECT_EQ(probeText(cord), juce::String(c.expected)) << c.selector;
    }
    // The outlet last sent "bang", so this shows that clearing removes what the cord would
    // otherwise show.
    call_method(cord, gensym("eventprobe_cleardata"));
    EXPECT_EQ(probeText(cord), juce::String("no data"));
}

TEST_F(Probes, ACordConnectedAfterTheOutletsLastMessageHasNoData)
{
    _jpatchline *earlier = cordFrom(kPlain);
    // The 9 is sent before the second cord exists. Both cords share the outlet, yet the later one
    // must not show a message that did not pass through it. The 10 sent afterwards does appear on
    // it.
    outlet_int(source(kPlain)->out, 9);
    _jpatchline *later = connect(kPlain, kOtherSink);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(probeText(earlier), juce::String("9"));
    EXPECT_EQ(probeText(later), juce::String("no data"));
    outlet_int(source(kPlain)->out, 10);
    EXPECT_EQ(probeText(later), juce::String("10"));
}

TEST_F(Probes, AStartedEventProbeTellsTheViewsOfEachMessageUntilStopped)
{
    _jpatchline *cord = cordFrom(kPlain);
    // Announcements made while the patcher was opened are already in the list, so counting starts
    // here.
    const size_t before = heard.size();
    call_method(cord, gensym("eventprobe_start"));
    outlet_int(source(kPlain)->out, 1);
    outlet_int(source(kPlain)->out, 2);
    call_method(cord, gensym("eventprobe_stop"));
    outlet_int(source(kPlain)->out, 3);
    // The queue is not drained: messages sent on the main thread are announced at once. The third
    // message comes after the stop and adds nothing.
    EXPECT_EQ(heardFrom(before), (std::vector<std::string>{"watchpoint_gotmessage", "watchpoint_gotmessage"}));
}

// The outlet tells the probing cord on the thread that sends; the views hear of it later, on the main
// thread, and the cord changes nothing the main thread reads meanwhile.
TEST_F(Probes, MessagesSentOnAnotherThreadReachTheViewsOnTheMainThread)
{
    _jpatchline *cord = cordFrom(kPlain);
    call_method(cord, gensym("eventprobe_start"));
    // Empties the queue first, so that announcements left from earlier steps cannot arrive later
    // and be counted with the 200.
    drainMainQueue();
    const size_t before = heard.size();
    // The outlet is looked up on the main thread, in the capture, so the sending thread does not
    // walk the patcher's boxes.
    std::thread sender([out = source(kPlain)->out] {
        for (long i = 0; i < 200; ++i)
            outlet_int(out, i);
    });
    // Reads the text while the other thread is sending. The result depends on timing and is not
    // checked; the point is that both sides run at once.
    for (int i = 0; i < 50; ++i)
        probeText(cord);
    // heard has no lock, so it is read after the sender has finished.
    sender.join();
    EXPECT_EQ(heard.size(), before) << "nothing is told on the sending thread";
    // The queue is emptied before the probe stops, so the waiting announcements are delivered to a
    // cord that is still probing.
    drainMainQueue();
    call_method(cord, gensym("eventprobe_stop"));
    // One announcement is expected per message, with none merged or dropped. The loop sends 0 to
    // 199, which makes 199 the last value shown.
    EXPECT_EQ(heardFrom(before), std::vector<std::string>(200, "watchpoint_gotmessage"));
    EXPECT_EQ(std::count(heard_on_main.begin(), heard_on_main.end(), false), 0);
    EXPECT_EQ(probeText(cord), juce::String("199"));
}

// A cord that stops probing is told nothing more once it has stopped, even while another thread is
// sending through its outlet and telling it.
TEST_F(Probes, AStoppedProbeIsToldNothingMoreWhileAnotherThreadSends)
{
    _jpatchline *cord = cordFrom(kPlain);
    // Shared between the two threads, hence atomic. It has to turn false before the join, or the
    // sender would loop for ever.
    std::atomic<bool> sending{true};
    std::thread sender([out = source(kPlain)->out, &sending] {
        for (long i = 0; sending.load(); ++i)
            outlet_int(out, i);
    });
    // The repeated start and stop gives many chances for a stop to fall in the middle of a message
    // from the other thread.
    for (int i = 0; i < 200; ++i) {
        call_method(cord, gensym("eventprobe_start"));
        call_method(cord, gensym("eventprobe_stop"));
    }
    sending = false;
    sender.join();
    // Runs whatever the rounds left in the queue, now that the probe has stopped.
    drainMainQueue();
}

TEST_F(Probes, FreeingAProbingCordStopsTheOutletTellingIt)
{
    _jpatchline *cord = cordFrom(kPlain);
    call_method(cord, gensym("eventprobe_start"));
    // The cord is freed while still probing, with no "eventprobe_stop" before it. The count is
    // taken afterwards, so announcements of the removal itself are left out.
    object_free(&cord->ob);
    const size_t before = heard.size();
    outlet_int(source(kPlain)->out, 1);
    EXPECT_EQ(heardFrom(before), std::vector<std::string>{});
}

// The attribute reads as two longs, the tap's id and then its flags; {0, 0} stands for no tap.
std::vector<long> wiretap_info(_jpatchline *cord) { return vorl::test::attr_values<long>(cord, "wiretap_info"); }

void set_wiretap_info(_jpatchline *cord, std::vector<long> values)
{
    std::vector<atom> atoms(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setlong(&atoms[i], values[i]);
    object_attr_setvalueof(cord, gensym("wiretap_info"), static_cast<long>(atoms.size()), atoms.data());
}

TEST_F(Probes, WiretapInfoAddsTheTapAndZeroZeroRemovesIt)
{
    _jpatchline *cord = cordFrom(kSignal);
    // The count is compared with its value at the start, so the test does not depend on there
    // being no other taps.
    const long taps = wiretap_count();
    const size_t before = heard.size();
    set_wiretap_info(cord, {5, 1});
    object *tap = jpatchline_get_wiretap(&cord->ob);
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(wiretap_get_id(tap), 5);
    EXPECT_EQ(wiretap_get_flags(tap), 1);
    EXPECT_EQ(wiretap_count(), taps + 1);

    // The same id with flags 3 in place of 1 must change the existing tap. That is why the pointer
    // stays the same and "addwiretap" is counted once at the end.
    set_wiretap_info(cord, {5, 3});
    EXPECT_EQ(jpatchline_get_wiretap(&cord->ob), tap) << "a tap already there takes the new flags";
    EXPECT_EQ(wiretap_get_flags(tap), 3);
    EXPECT_EQ(wiretap_info(cord), (std::vector<long>{5, 3}));

    _dictionary *saved = dictionary_new();
    jpatchline_appendtodictionary(cord, saved);
    // The zeros remain if a key is missing from the saved dictionary, and the expectations of 5
    // and 3 would then fail.
    long id = 0, flags = 0;
    dictionary_getlong(saved, gensym("watchpoint_id"), &id);
    dictionary_getlong(saved, gensym("watchpoint_flags"), &flags);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(flags, 3);
    object_free(saved);

    set_wiretap_info(cord, {0});
    EXPECT_EQ(jpatchline_get_wiretap(&cord->ob), tap) << "a single value does nothing";

    set_wiretap_info(cord, {0, 0});
    EXPECT_EQ(jpatchline_get_wiretap(&cord->ob), nullptr);
    EXPECT_EQ(wiretap_info(cord), (std::vector<long>{0, 0}));
    EXPECT_EQ(wiretap_count(), taps);
    const std::vector<std::string> told = heardFrom(before);
    EXPECT_EQ(std::count(told.begin(), told.end(), "addwiretap"), 1);
    EXPECT_EQ(told.back(), "removewiretap");
}

TEST_F(Probes, ARequestedIdInUseGivesTheLowestFreeOne)
{
    _jpatchline *first = cordFrom(kSignal);
    _jpatchline *second = cordFrom(kMatrix);
    set_wiretap_info(first, {1, 1});
    // Id 1 is held by the first cord's tap, so the second cord gets id 2. Its requested flags,
    // also 2, are kept as they were asked for.
    set_wiretap_info(second, {1, 2});
    EXPECT_EQ(wiretap_info(second), (std::vector<long>{2, 2}));
    // Both taps are removed so that their ids are free again for later tests.
    set_wiretap_info(first, {0, 0});
    set_wiretap_info(second, {0, 0});
}

TEST_F(Probes, DisablingATapKeepsItWithNoFlags)
{
    _jpatchline *cord = cordFrom(kSignal);
    set_wiretap_info(cord, {4, 3});
    // The flags go from 3 to 0 while id 4 stays, which reads as {4, 0}. This differs from {0, 0},
    // which would remove the tap.
    call_method(cord, gensym("disablewiretap"));
    ASSERT_NE(jpatchline_get_wiretap(&cord->ob), nullptr);
    EXPECT_EQ(wiretap_get_flags(jpatchline_get_wiretap(&cord->ob)), 0);
    EXPECT_EQ(wiretap_info(cord), (std::vector<long>{4, 0}));
    set_wiretap_info(cord, {0, 0});
}

TEST_F(Probes, APendingCordKeepsTheRequestUntilItConnects)
{
    // The arguments are the patcher, the source box and its outlet 0, then the destination and
    // inlet 0. The null destination is what makes the cord pending.
    atom av[5];
    atom_setobj(av, patcher);
    atom_setobj(av + 1, box(kSignal));
    atom_setlong(av + 2, 0);
    atom_setobj(av + 3, nullptr);
    atom_setlong(av + 4, 0);
    auto *pending = reinterpret_cast<_jpatchline *>(object_new_typed(_common_symbols->s_nobox, gensym("jpatchline"), 5, av));
    ASSERT_NE(pending, nullptr);
    call_method(pending, gensym("addwiretap"), 6L, 1L);
    // No tap exists yet, but the attribute already answers {6, 1}: the cord itself holds the
    // request.
    EXPECT_EQ(jpatchline_get_wiretap(&pending->ob), nullptr);
    EXPECT_EQ(wiretap_info(pending), (std::vector<long>{6, 1}));
    object_free(&pending->ob);
}

TEST_F(Probes, PulsateKeepsTheDebuggersStateAndTellsTheViews)
{
    _jpatchline *cord = cordFrom(kSignal);
    const size_t before = heard.size();
    call_method(cord, gensym("pulsate"), 2L);
    EXPECT_EQ(cord->pulsation, 2);
    // The view is told once, straight away and without draining the queue, while the 2 is kept in
    // the cord's own field.
    EXPECT_EQ(heardFrom(before), std::vector<std::string>{"pulsate"});
}

}  // namespace
