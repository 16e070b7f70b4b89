// What every box class gets from the editor: "droprole" from its object's locked or unlocked roles, "help"
// and "reference" handed to the help subsystem, the connected boxes offered for dragged attributes and
// messages, the colour actions a dragged colour is offered (its label's attribute first and without a
// menu, else every visible colour attribute behind a menu), the colour a drop applies, and the
// placeholder's text size, which gives up below 10.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/drag/jdrag_record.h"
#include "kernel/base/method_cast.h"
#include "views/box/jbox_drag.h"
#include "views/box/jbox_editor.h"
#include "views/glue/interface_help.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::Canvas;

// Exercises the behaviour shared by box classes on a canvas with two boxes, one as the target and
// the other as a dragged colour. The drag tests fill a drag record, let jbox_acceptsdrag add its
// actions to it and then read those actions back; the drop test goes on through enter and drop in
// that order. The help tests put a recorder in the place of the help subsystem and restore the
// former one before they check anything.
std::vector<std::string> words(long ac, atom *av)
{
    std::vector<std::string> out;
    for (long i = 0; i < ac; ++i)
        out.emplace_back(atom_getsym(av + i)->name);
    return out;
}

class BoxEditor : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{20, 20, 60, 22}, {120, 20, 60, 22}}, 300, 200);
        // The patcher owns the box; this is only a typed view of it, good for as long as the
        // patcher is open.
        target = reinterpret_cast<t_jbox *>(box(0));
    }
    // Reads the role through the attribute, as an outside caller would. Starting from a count of 0
    // and a null pointer has the getter allocate the atoms, so they are freed here once their
    // names have been copied.
    std::vector<std::string> droprole()
    {
        long ac = 0;
        atom *av = nullptr;
        EXPECT_EQ(object_attr_getvalueof(target, gensym("droprole"), &ac, &av), 0);
        std::vector<std::string> out = words(ac, av);
        sysmem_freeptr(av);
        return out;
    }
    // The second box dragged as a colour labelled with the name given: its "color" is the colour.
    t_jdrag *colourDrag(const char *label, std::vector<double> rgba)
    {
        object *colour = box(1);
        // The role and label are added to this one box and not to its class, so the target, though
        // also a box, does not gain them.
        object_addattr_format(colour, "dragrole", gensym("symbol"), 0, "s", gensym("color"));
        object_addattr_format(colour, "label", gensym("symbol"), 0, "s", gensym(label));
        std::vector<atom> values(rgba.size());
        for (size_t i = 0; i < rgba.size(); ++i)
            atom_setfloat(&values[i], rgba[i]);
        object_attr_setvalueof(colour, gensym("color"), static_cast<long>(values.size()), values.data());
        t_jdrag *drag = jdrag_new();
        jdrag_additem(drag, colour, 1);
        return drag;
    }
    // Writes each action as its message, a space and its parameter, for example "drag_applycolor
    // bgcolor". The cast holds only for colour actions, whose parameter is a symbol; the
    // connecting actions carry an object, so their test reads them directly.
    static std::vector<std::string> offered(t_jdrag *drag)
    {
        std::vector<std::string> out;
        for (long i = 0; i < jdrag_actioncount(drag); ++i) {
            auto *action = static_cast<_dropaction *>(linklist_getindex(drag->actions, i));
            out.push_back(std::string(action->message->name) + " " + static_cast<symbol *>(action->param)->name);
        }
        return out;
    }

    t_jbox *target = nullptr;
};

// The help subsystem as the boxes reach it: what they ask to open.
class HelpRecorder final : public interface_help {
public:
    void openhelp(object *x, const char *helpname) override
    {
        // A null help name is written as "(own)", so a request without a name can be told from one
        // with a name.
        asked.push_back(std::string("help ") + object_classname(x)->name + " " + (helpname ? helpname : "(own)"));
    }
    long openrefpage(symbol *name_space, const char *classname) override
    {
        asked.push_back(std::string("reference ") + name_space->name + " " + classname);
        // The request is only noted down and no page opens.
        return -1;
    }
    // Requests in the order they came, each as one line of text.
    std::vector<std::string> asked;
};

TEST_F(BoxEditor, DropRoleIsTheLockedRoleOrBoxFollowedByTheUnlockedOnes)
{
    // The roles are put on the object inside the box, while droprole() asks the box, so this also
    // shows that the box looks them up in its object.
    object *obj = jbox_get_object(target);
    object_addattr_format(obj, "droprole_locked", gensym("atom"), 0, "ss", gensym("audiofile"), gensym("text"));
    object_addattr_format(obj, "droprole_unlocked", gensym("atom"), 0, "s", gensym("patcher"));
    setViewAttr("locked", 0);
    EXPECT_EQ(droprole(), (std::vector<std::string>{"box", "patcher"}));
    setViewAttr("locked", 1);
    EXPECT_EQ(droprole(), (std::vector<std::string>{"audiofile", "text"}));
    // Unlocking again brings "box" back, so the answer follows the lock at each reading and is not
    // kept from the first.
    setViewAttr("locked", 0);
    EXPECT_EQ(droprole().front(), "box");
}

TEST_F(BoxEditor, AColourLabelledWithAnAttributeOfTheBoxGoesThereWithoutAMenu)
{
    struct Case {
        const char *label;
        bool menu;
        // Null where no particular action has to come first.
        const char *first;
    };
    for (const Case c : {Case{"bgcolor", false, "drag_applycolor bgcolor"},
                         Case{"textcolor", false, "drag_applycolor textcolor"},
                         Case{"nosuchcolor", true, nullptr}}) {
        t_jdrag *drag = colourDrag(c.label, {0.1, 0.2, 0.3, 1.0});
        // Accepting is also what fills in the actions and the menu flag, so it has to come before
        // they are read.
        EXPECT_TRUE(jbox_acceptsdrag(target, drag, view)) << c.label;
        const std::vector<std::string> actions = offered(drag);
        EXPECT_EQ(drag->forcemenu != 0, c.menu) << c.label;
        ASSERT_FALSE(actions.empty()) << c.label;
        if (c.first) {
            EXPECT_EQ(actions.front(), c.first) << c.label;
        }
        for (const std::string &a : actions) {
            // The attribute's name is what follows the first space of the offered text.
            const std::string name = a.substr(a.find(' ') + 1);
            // Neither a hidden attribute nor an alias of another may be offered, whichever label
            // was dragged.
            EXPECT_FALSE(object_attr_getinvisible(target, gensym(name.c_str()))) << a;
            EXPECT_EQ(object_attr_attr_getsym(target, gensym(name.c_str()), gensym("alias")), nullptr) << a;
        }
        // The background colour is on offer in each case: the label changes the order and the
        // menu, not whether this attribute is listed.
        EXPECT_NE(std::find(actions.begin(), actions.end(), "drag_applycolor bgcolor"), actions.end()) << c.label;
    }
}

// A dragged item as the box reads it: its role ("dragrole") and the name it answers to "getname".
struct DragItem {
    object ob;
    symbol *name;
    // Read by the attribute straight from this offset in the struct, so assigning the field is
    // enough to set the role.
    symbol *dragrole;
};

void dragitem_getname(DragItem *x, symbol **name) { *name = x->name; }

vorlclass *dragitem_class()
{
    // Built and registered once, on first use; later calls return the same class.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("boxeditordragitem", nullptr, nullptr, sizeof(DragItem), nullptr, 0);
        class_addmethod(made, vorl::as_method(dragitem_getname), "getname", AT_DIRECT, 0);
        class_addattr(made, static_cast<object *>(attr_offset_new("dragrole", _common_symbols->s_symbol, 0, nullptr,
                                                                   nullptr, offsetof(DragItem, dragrole))));
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// What a dragged attribute, message, prototype or other item is offered over an object box ("+ 1"), in
// an unlocked view and a locked one: an attribute of the box connects an attribute control, a message the
// object answers a message box, and what neither the box nor its object takes is refused.
TEST_F(BoxEditor, DraggedAttributesAndMessagesAreOfferedAConnectedBoxUnlessLockedOrUnknown)
{
    struct Case {
        const char *role;
        const char *name;
        bool locked;
        const char *offered;  // null: refused
    };
    // Only the first two are accepted. The last repeats the accepted "bang" in a locked view, so
    // the lock alone accounts for its refusal.
    const Case cases[] = {
        {"attribute", "fontsize", false, "drag_attr_connectmessage"},
        {"message", "bang", false, "drag_connectmessage"},
        {"attribute", "nosuchthing", false, nullptr},
        {"prototype", "nosuchprototype", false, nullptr},
        {"sound", "bang", false, nullptr},
        {"message", "bang", true, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.role) + " " + c.name + (c.locked ? " locked" : ""));
        setViewAttr("locked", c.locked ? 1 : 0);
        auto *item = static_cast<DragItem *>(object_alloc(dragitem_class()));
        item->name = gensym(c.name);
        item->dragrole = gensym(c.role);
        t_jdrag *drag = jdrag_new();
        jdrag_additem(drag, &item->ob, 1);
        // Both sides are turned into truth values, as the call returns a number and the table a
        // text or null.
        EXPECT_EQ(jbox_acceptsdrag(target, drag, view) != 0, c.offered != nullptr);
        // A refused item must leave no action behind, and an accepted one exactly one, which makes
        // index 0 below valid.
        ASSERT_EQ(jdrag_actioncount(drag), c.offered ? 1 : 0);
        if (c.offered) {
            auto *action = static_cast<_dropaction *>(linklist_getindex(drag->actions, 0));
            EXPECT_STREQ(action->message->name, c.offered);
            EXPECT_STREQ(action->description, "Connect a message box to this object");
            EXPECT_EQ(action->param, jbox_get_object(target)) << "the object the box holds";
        }
        object_free(item);  // the drag is the process's one current drag, made anew by the next
    }
    setViewAttr("locked", 0);
}

TEST_F(BoxEditor, DroppingAColourSetsTheAttributeAsAnUndoableStep)
{
    t_jdrag *drag = colourDrag("bgcolor", {0.25, 0.5, 0.75, 1.0});
    // Accepting adds the colour action to the drag, and the drop then applies it.
    ASSERT_TRUE(jbox_acceptsdrag(target, drag, view));
    // Entering marks the box as hovered. The drop has to clear that mark and the remembered view,
    // or the box would go on looking like a target after the drag.
    jbox_dragenter(target, drag, view);
    EXPECT_TRUE(vorl::views::jbox_draghovered(target));
    jbox_dragdrop(target, drag, view, 30, 30);
    EXPECT_FALSE(vorl::views::jbox_draghovered(target));
    EXPECT_EQ(vorl::views::jbox_dropview(target), nullptr);
    t_jrgba c{};
    object_attr_getjrgba(target, gensym("bgcolor"), &c);
    // Red and blue were given different values, so components stored in the wrong order would
    // show.
    EXPECT_DOUBLE_EQ(c.red, 0.25);
    EXPECT_DOUBLE_EQ(c.blue, 0.75);
}

TEST_F(BoxEditor, APlaceholderTooSmallForItsNameAtTenShowsNoText)
{
    struct Case {
        double width, height;
        bool text;
    };
    // The second case is too narrow for the name and the third too low for a line of text, so each
    // dimension is tested alone.
    for (const Case c : {Case{400, 100, true}, Case{20, 100, false}, Case{400, 8, false}}) {
        const double size = vorl::views::placeholder_text_size("(missingclass)", c.width, c.height);
        EXPECT_EQ(size > 0, c.text) << c.width << "x" << c.height;
        // 24 is the largest size tried, and a roomy box gets no more than that.
        if (c.text) {
            EXPECT_LE(size, 24.0);
        }
    }
    EXPECT_EQ(vorl::views::placeholder_text_size("(x)", 400, 100), 24.0) << "the largest size first";
}

TEST_F(BoxEditor, HelpAndReferenceAskTheHelpSubsystemForTheBoxsClass)
{
    HelpRecorder recorder;
    // The former interface is kept and put back before the first check that can leave the test,
    // because the recorder lives on this stack frame.
    interface_help *before = set_help_interface(&recorder);
    symbol *classname = object_classname(jbox_get_object(target));  // the object the box holds
    char name[512] = "", display[512] = "";
    // The expected help name comes from the box's own lookup and not from a fixed text, so the
    // test holds whatever name the class uses.
    jbox_get_helpname_for_namespace(target, gensym("box"), name, display, sizeof name);
    object_method(target, gensym("help"));
    object_method(target, gensym("reference"));
    set_help_interface(before);
    // An empty name would make the comparison below prove little.
    ASSERT_NE(name[0], 0);
    // The order matters too: help was asked for first, then the reference, which goes to the "box"
    // name space.
    EXPECT_EQ(recorder.asked, (std::vector<std::string>{std::string("help ") + classname->name + " " + name,
                                                        std::string("reference box ") + classname->name}));
}

TEST_F(BoxEditor, APlaceholdersReferenceReportsThatThereIsNoneAndOpensNothing)
{
    HelpRecorder recorder;
    interface_help *before = set_help_interface(&recorder);
    // No class has this name, so loading leaves a placeholder whose object is of class "jbogus",
    // as the check below confirms.
    openJson(R"({"patcher": {"boxes": [{"box": {"id": "obj-1", "vorlclass": "newobj", "text": "nosuchclass 1",
                 "numinlets": 1, "numoutlets": 0, "patching_rect": [20, 20, 80, 22]}}]}})",
             300, 200);
    t_jbox *placeholder = reinterpret_cast<t_jbox *>(jpatcher_get_firstobject(patcher));
    ASSERT_NE(placeholder, nullptr);
    ASSERT_EQ(object_classname(jbox_get_object(placeholder)), gensym("jbogus"));
    // Loading an unknown class may write to the console itself; clearing it leaves only what
    // "reference" reports.
    clear_console();
    object_method(placeholder, gensym("reference"));
    set_help_interface(before);
    EXPECT_TRUE(recorder.asked.empty()) << "no page is asked for";
    // Stops the test unless there is exactly one line, since the checks below index into it.
    ASSERT_EQ(console().size(), 1u);
    EXPECT_EQ(console()[0].text, "no reference for ");
    EXPECT_EQ(console()[0].kind, 1) << "an error";
}

}  // namespace
