// The controller's attribute edits: a run of colour changes merged into one step per box, the selection
// an undone change shows, the patcher's own attributes, global objects' attributes that are never
// recorded, and the reset to default appearance with and without the colours-only flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/base/method_cast.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/controller/undoable_command.h"
#include "support/patcher/self_box.h"
#include "patcher/support/undo_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::UndoFixture;

// Adds to the undo fixture the means to read attributes as plain numbers and recorded calls as
// names, so that whole values and lists can be compared at once.
class AttributeEdits : public UndoFixture {
protected:
    // A count of 0 and a null pointer let the attribute call allocate the atoms itself. They are
    // copied out and then freed here, so the caller owns nothing but the vector.
    static std::vector<double> values_of(object *x, const char *name)
    {
        long count = 0;
        atom *atoms = nullptr;
        object_attr_getvalueof(x, gensym(name), &count, &atoms);
        std::vector<double> out;
        for (long i = 0; i < count; ++i)
            out.push_back(atom_getfloat(atoms + i));
        sysmem_freeptr(atoms);
        return out;
    }

    // Makes float atoms. The controller calls take a bare pointer into the result, so callers keep
    // the vector in a variable until the call returns.
    static std::vector<atom> numbers(const std::vector<double> &values)
    {
        std::vector<atom> out(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            atom_setfloat(&out[i], values[i]);
        return out;
    }

    // Gives the method names in list order. The cast is unchecked, so the list must hold
    // invocations only, as a command's dolist and undolist do.
    static std::vector<std::string> selectors(_linklist *list)
    {
        std::vector<std::string> out;
        for (long i = 0; i < linklist_getsize(list); ++i)
            out.push_back(static_cast<_invocation *>(linklist_getindex(list, i))->selector->name);
        return out;
    }
};

TEST_F(AttributeEdits, AColourRunIsOneStepPerRunWithOneCallPerBoxEachWay)
{
    // Twelve boxes make lists long enough to be searched through a key table, rebuilt for the reopened
    // command; three are searched from the start.
    struct Case {
        const char *what;
        double gap_ms;
        int boxes;
        long steps;
    };
    // The gap counts from the last change and not from the first: four changes 150 ms apart span
    // 450 ms and still merge into one step. At 250 ms none of them merge, which leaves one step
    // per colour.
    const Case cases[] = {{"each change within 200 ms of the last", 150, 3, 1},
                          {"changes 250 ms apart", 250, 3, 4},
                          {"twelve boxes, each change within 200 ms", 150, 12, 1}};
    const std::vector<std::vector<double>> colours = {
        {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.5, 0.5, 0.5, 1}};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        _jpatcher *p = patcher_with(t.boxes);
        object *c = controller(p);
        vorl::test::undo_view *view = view_of(p);
        // Undoing shows its result as a selection in this view, which is checked further down.
        jpatchercontroller_setpatcherview(c, &view->ob);
        std::vector<std::string> ids;
        std::vector<atom> boxes;
        for (int i = 1; i <= t.boxes; ++i) {
            ids.push_back("obj-" + std::to_string(i));
            boxes.push_back(box_atom(p, ids.back().c_str()));
        }
        // One box stands for all here, because they start with the same colour; every box is
        // compared with this value after undoing.
        const std::vector<double> before = values_of(&box(p, "obj-2")->b_ob, "color");
        for (const auto &colour : colours) {
            // Has to be repeated before each change, as it applies to the next transaction only.
            jpatchercontroller_coalesce_next_transaction(c);
            std::vector<atom> rgba = numbers(colour);
            ASSERT_EQ(jpatchercontroller_setattr(c, static_cast<long>(boxes.size()), boxes.data(), gensym("color"), -1, 4,
                                                 rgba.data()),
                      0);
            // Time moves on after each change, so the gap lies between one change and the next.
            advance(t.gap_ms);
        }
        ASSERT_EQ(undo_count(p), t.steps);
        // Only a merged run is looked into. Four colours on three boxes are twelve changes, yet
        // each direction must hold three calls, one per box.
        if (t.steps == 1) {
            const std::vector<std::string> one_per_box(boxes.size(), "setattr");
            EXPECT_EQ(selectors(newest(p)->dolist), one_per_box);
            EXPECT_EQ(selectors(newest(p)->undolist), one_per_box);
        }
        // A result of 0 means a step was undone, so the loop goes back through however many steps
        // the row made, one or four.
        while (jpatchercontroller_undo(c) == 0) {
        }
        for (const std::string &id : ids)
            EXPECT_EQ(values_of(&box(p, id.c_str())->b_ob, "color"), before) << id;
        EXPECT_EQ(view->selectedboxes->size(), boxes.size()) << "the undone boxes are selected";
        // Redoing the same way must end at the last colour of the run, whether it is reached in
        // one step or in four.
        while (jpatchercontroller_redo(c) == 0) {
        }
        for (const std::string &id : ids)
            EXPECT_EQ(values_of(&box(p, id.c_str())->b_ob, "color"), colours.back()) << id;
    }
}

TEST_F(AttributeEdits, BadSetattrAtomsAreRefusedAndOpenNothing)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    vorl::test::undo_view *view = view_of(p);
    // The order is the attribute name, an index of -1, the number of values, the values themselves
    // and then the boxes. Six atoms leave room for all the rows.
    atom a[6];
    atom_setsym(a, gensym("color"));
    atom_setlong(a + 1, -1);
    // The first row ends right after the count. In the last, 3 atoms and 2 values use up all 5, so
    // no box is left to set.
    const struct {
        const char *what;
        long count;
        long argc;
    } cases[] = {{"three atoms", 1, 3}, {"a negative count", -1, 6}, {"no box after the values", 2, 5}};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.what);
        atom_setlong(a + 2, t.count);
        for (int i = 3; i < 6; ++i)
            atom_setfloat(a + i, 0.5);
        EXPECT_EQ(jpatchercontroller_setattr_imp(c, gensym("setattr"), t.argc, a), -1);
        // The atoms are checked before a transaction begins, so a refusal leaves neither an open
        // transaction nor an empty undo step.
        EXPECT_EQ(view->begins, 0);
        EXPECT_EQ(undo_count(p), 0);
    }
}

TEST_F(AttributeEdits, SetglobalattrSetsWithoutRecordingAndRefusesWhatItCannotReach)
{
    _jpatcher *p = patcher_with(1);
    object *c = controller(p);
    vorl::test::undo_view *view = view_of(p);
    _jpatcher *global = patcher_with(0);
    // An object becomes reachable by name through its symbol's thing. A second patcher serves as
    // the target, so the change lies outside the controller's own patcher.
    gensym("undoglobaltarget")->thing = &global->p_ob;
    struct Case {
        const char *what;
        std::vector<std::string> names;  // the name, the attribute, then the count
        long count;
        long expected;
    };
    // The refused rows come first and the one that succeeds last, so the title read after the loop
    // is the one it set.
    const Case cases[] = {
        {"a name bound to nothing", {"nosuchglobalthing", "title"}, 1, -1},
        {"an empty name", {"", "title"}, 1, -1},
        {"an empty attribute name", {"undoglobaltarget", ""}, 1, -1},
        {"a negative count", {"undoglobaltarget", "title"}, -1, -1},
        {"a bound name", {"undoglobaltarget", "title"}, 1, 0},
    };
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        // Counted afresh for each row, since the view's total carries on from row to row.
        const long begins = view->begins;
        // Unlike setattr there is no index here: the name, the attribute and the count are
        // followed directly by the value.
        atom a[4];
        atom_setsym(a, gensym(t.names[0].c_str()));
        atom_setsym(a + 1, gensym(t.names[1].c_str()));
        atom_setlong(a + 2, t.count);
        atom_setsym(a + 3, gensym("set globally"));
        EXPECT_EQ(jpatchercontroller_setglobalattr_imp(c, gensym("setglobalattr"), 4, a), t.expected);
        EXPECT_EQ(view->begins, begins + (t.expected == 0 ? 1 : 0)) << "a refusal opens no transaction";
        // Holds for the row that succeeds as well: it opens a transaction but leaves nothing to
        // undo.
        EXPECT_EQ(undo_count(p), 0) << "never recorded";
    }
    EXPECT_EQ(object_attr_getsym(global, gensym("title")), gensym("set globally"));
    atom three[3];
    atom_setsym(three, gensym("undoglobaltarget"));
    atom_setsym(three + 1, gensym("title"));
    atom_setlong(three + 2, 0);
    // Passing 2 cuts the list off before the count, although the array itself holds three atoms.
    EXPECT_EQ(jpatchercontroller_setglobalattr_imp(c, gensym("setglobalattr"), 2, three), -1) << "too few atoms";
    // Symbols outlive the test, so the binding is cleared to keep the name from leading to a
    // patcher that is gone.
    gensym("undoglobaltarget")->thing = nullptr;
}

TEST_F(AttributeEdits, PatcherAttributeChangesInOneCommandUndoToTheFirstValue)
{
    _jpatcher *p = patcher_with(0);
    object *c = controller(p);
    // Equal names share one symbol, so comparing the pointers later compares the titles.
    const symbol *before = object_attr_getsym(p, gensym("title"));
    // The explicit transaction holds the three changes together in one command, with no coalescing
    // or timing involved.
    jpatchercontroller_begintransaction(c, "Titles");
    for (const char *title : {"one", "two", "three"}) {
        atom a;
        atom_setsym(&a, gensym(title));
        ASSERT_EQ(jpatchercontroller_setpatcherattr(c, gensym("title"), 1, &a), 0);
    }
    jpatchercontroller_endtransaction(c);
    ASSERT_EQ(undo_count(p), 1);
    // The three changes collapse to one call each way. Undo keeps the value from before the first
    // change, not \"two\", and redo keeps the last, \"three\".
    EXPECT_EQ(linklist_getsize(newest(p)->dolist), 1);
    EXPECT_EQ(linklist_getsize(newest(p)->undolist), 1);
    jpatchercontroller_undo(c);
    EXPECT_EQ(object_attr_getsym(p, gensym("title")), before);
    jpatchercontroller_redo(c);
    EXPECT_EQ(object_attr_getsym(p, gensym("title")), gensym("three"));
}

// A box class with a colour of its own and a label size, each with a default.
struct swatch {
    t_jbox box;
    double fillcolor[4];
    double labelsize;
};

// Builds and registers the class on the first call and returns the same one afterwards. The
// constructor calls this function too, which works because it runs only when a box is made, after
// the static has been set.
vorlclass *swatch_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            "undoswatch", vorl::as_method(+[](symbol *, long argc, atom *argv) -> void * {
                auto *x = vorl::test::new_self_box<swatch>(swatch_class(), 0, argc, argv);
                if (x) {
                    // The same numbers as the defaults declared on the attributes below, so a new
                    // box already looks as it does after a reset.
                    const double grey[4] = {0.2, 0.4, 0.6, 1.0};
                    std::copy(grey, grey + 4, x->fillcolor);
                    x->labelsize = 12;
                }
                return x;
            }),
            vorl::as_method(+[](swatch *x) { jbox_free(&x->box); }), sizeof(swatch), nullptr, AT_VARARGS, 0);
        jbox_initclass(made, 0);
        class_addattr(made, static_cast<object *>(attr_offset_array_new("fillcolor", _common_symbols->s_float64, 4, 0,
                                                                        nullptr, nullptr, 0, offsetof(swatch, fillcolor))));
        // Only fillcolor is marked with a colour style; labelsize gets a default and nothing more.
        class_attr_addattr_parse(made, "fillcolor", "style", _common_symbols->s_symbol, 0, "rgba");
        class_attr_addattr_parse(made, "fillcolor", "default", _common_symbols->s_float64, 0, "0.2 0.4 0.6 1.");
        class_addattr(made, static_cast<object *>(attr_offset_new("labelsize", _common_symbols->s_float64, 0, nullptr,
                                                                  nullptr, offsetof(swatch, labelsize))));
        class_attr_addattr_parse(made, "labelsize", "default", _common_symbols->s_float64, 0, "12.");
        // Registered among the box classes, which lets the patcher text in the test below create
        // one by name.
        class_register(_common_symbols->s_box, made);
        return made;
    }();
    return c;
}

TEST_F(AttributeEdits, DefaultsWithColoursOnlyLeaveSizesAlone)
{
    // This call also registers the class, and that has to happen before a patcher naming it is
    // read.
    ASSERT_NE(swatch_class(), nullptr);
    struct Case {
        const char *what;
        long colorsonly;
        double labelsize;
    };
    // The label is set to 30 in both rows. With the flag it stays there, and without it the label
    // returns to its default of 12.
    const Case cases[] = {{"colours only", 1, 30}, {"everything", 0, 12}};
    for (const Case &t : cases) {
        SCOPED_TRACE(t.what);
        _jpatcher *p = from_text(R"({"patcher":{"boxes":[
{"box":{"id":"obj-1","vorlclass":"undoswatch","patching_rect":[10,10,40,40]}}]}})");
        ASSERT_NE(p, nullptr);
        object *c = controller(p);
        atom target = box_atom(p, "obj-1");
        std::vector<atom> red = numbers({1, 0, 0, 1});
        std::vector<atom> size = numbers({30});
        // Both attributes are moved away from their defaults first, as a reset would otherwise
        // change nothing that could be seen.
        jpatchercontroller_setattr(c, 1, &target, gensym("fillcolor"), -1, 4, red.data());
        jpatchercontroller_setattr(c, 1, &target, gensym("labelsize"), -1, 1, size.data());
        const std::vector<double> fontsize = values_of(&box(p, "obj-1")->b_ob, "fontsize");
        // Read after the two edits, so the reset has to account for exactly one further step.
        const long steps = undo_count(p);
        ASSERT_EQ(jpatchercontroller_setdefaults(c, 1, &target, 0, t.colorsonly, 0), 0);
        EXPECT_EQ(values_of(&box(p, "obj-1")->b_ob, "fillcolor"), (std::vector<double>{0.2, 0.4, 0.6, 1.0}));
        EXPECT_EQ(values_of(&box(p, "obj-1")->b_ob, "labelsize"), std::vector<double>{t.labelsize});
        EXPECT_EQ(values_of(&box(p, "obj-1")->b_ob, "fontsize"), fontsize) << "a box attribute is not reset";
        ASSERT_EQ(undo_count(p), steps + 1) << "one step";
        // A single undo brings back the edited values, red and 30, and not those the box was
        // created with.
        jpatchercontroller_undo(c);
        EXPECT_EQ(values_of(&box(p, "obj-1")->b_ob, "fillcolor"), (std::vector<double>{1, 0, 0, 1}));
        EXPECT_EQ(values_of(&box(p, "obj-1")->b_ob, "labelsize"), std::vector<double>{30});
    }
}

}  // namespace
