// chooser_fixture.cpp: the chooser tests' boxes and probes.
#include "chooser_fixture.h"

#include <gtest/gtest.h>

#include "patcher/editing/jpatcher_makers.h"
#include "support/kernel/atoms_text.h"
#include "support/kernel/every_message.h"
#include "support/kernel/main_queue.h"
#include "vorl/atomformat.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/outlet.h"
#include "vorl/sysmem.h"

namespace vorl::test {

namespace {

// There is one probe for each outlet, but all write to the same log, so the log also keeps the
// order in which different outlets spoke.
struct chooser_probe {
    object ob;
    long outlet;
    std::vector<std::string> *log;
};

// An "int" with 1 out of the first outlet becomes "0: int 1"; a message without atoms ends after
// its name.
void chooser_probe_heard(chooser_probe *x, symbol *s, long argc, atom *argv)
{
    std::string text = std::to_string(x->outlet) + ": " + s->name;
    if (argc > 0)
        text += " " + atoms_text(argc, argv);
    x->log->push_back(text);
}

vorlclass *chooser_probe_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("chooserprobe", nullptr, nullptr, sizeof(chooser_probe), nullptr, 0);
        class_hear_every_message<chooser_probe, chooser_probe_heard>(made);
        return made;
    }();
    return c;
}

}  // namespace

void ChooserBoxes::SetUp()
{
    Canvas::SetUp();
    chooser_initclass();
    open({}, 400, 400);
}

// The probes are freed after the base's teardown, since the outlets of boxes still in the patcher
// point to them.
void ChooserBoxes::TearDown()
{
    Canvas::TearDown();
    for (object *probe : probes_)
        object_free(probe);
    probes_.clear();
}

t_chooser *ChooserBoxes::make(const std::string &attributes)
{
    t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                    "@vorlclass chooser @patching_rect 10 10 200 300 %s", attributes.c_str());
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here and null goes back to the caller.
    EXPECT_NE(box, nullptr);
    if (!box)
        return nullptr;
    auto *x = reinterpret_cast<t_chooser *>(box);
    for (long n = 0; n < 6; ++n) {
        auto *probe = static_cast<chooser_probe *>(object_alloc(chooser_probe_class()));
        probe->outlet = n;
        probe->log = &heard_;
        outlet_add(outlet_nth(&x->box.b_ob, n), probe);
        probes_.push_back(&probe->ob);
    }
    // Work that making the box has put on the main queue is done before the test sees the box.
    settle();
    return x;
}

// The first atom is the selector and the rest its arguments: "append a b" calls "append" with two
// atoms. atom_setparse allocates the array, which is freed here after the call.
void ChooserBoxes::send(t_chooser *x, const std::string &message)
{
    long argc = 0;
    atom *argv = nullptr;
    ASSERT_EQ(atom_setparse(&argc, &argv, message.c_str()), 0) << message;
    ASSERT_GE(argc, 1) << message;
    object_method_typed(x, atom_getsym(argv), argc - 1, argv + 1, nullptr);
    sysmem_freeptr(argv);
}

// The swap leaves the log empty, so a call whose result is ignored serves to discard earlier
// output.
std::vector<std::string> ChooserBoxes::heard()
{
    std::vector<std::string> out;
    out.swap(heard_);
    return out;
}

std::vector<std::string> ChooserBoxes::texts(t_chooser *x)
{
    std::lock_guard<std::mutex> hold(x->items->lock);
    std::vector<std::string> out;
    for (const auto &item : x->items->list)
        out.push_back(item.text);
    return out;
}

// This is the widget's own count, not the length of the item list, so a test runs settle() before
// it compares the two.
long ChooserBoxes::rows(t_chooser *x) { return jdataview_getnumrows(x->dataview); }

std::vector<long> ChooserBoxes::selected(t_chooser *x)
{
    std::vector<long> out;
    // The array ends with a null pointer, so row ids start from 1: id 1 is item 0, hence the
    // subtraction. The array belongs to the caller and is freed here; no array means nothing
    // selected.
    if (void **rows = jdataview_getselectedrows(x->dataview)) {
        for (void **r = rows; *r; ++r)
            out.push_back(static_cast<long>(reinterpret_cast<intptr_t>(*r)) - 1);
        sysmem_freeptr(rows);
    }
    return out;
}

void ChooserBoxes::settle() { drain_main_queue(); }

}  // namespace vorl::test
