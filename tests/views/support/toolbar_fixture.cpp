// toolbar_fixture.cpp: the stand-in view and control classes and the fixture's helpers.
#include "views/support/toolbar_fixture.h"

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "patcher/lifecycle/jpatcher_tracing.h"
#include "views/toolbars/toolbar_caption.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/menu.h"
#include "vorl/registry.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {

// Sets up what a patcher frame needs to show toolbars: a patcher, a view object that answers
// messages and attributes from plain struct fields, and a control class that logs what it is
// asked. SetUp makes these classes once per process and resets the shared log and hidden set for
// each test. A test then defines its commands, controls and toolbars and calls makeFrame, which
// fills the view, gives it a window and builds the frame around it. TearDown undoes this from the
// frame inwards.
std::set<symbol *> ToolbarTest::hidden;

ControlLog &control_log()
{
    static ControlLog log;
    return log;
}

namespace {

void *canvas_of(toolbarview *x) { return x->canvas; }

// The canvas stands in until a test sets the frame field, after which the frame is the answer.
void getcomponent(toolbarview *x, juce::Component **out) { *out = x->frame ? x->frame : x->canvas; }

long commandvisible(toolbarview *, symbol *name, long checkLists)
{
    // The hidden set counts only when checkLists is non-zero. A name in the set gives 0 with
    // checkLists 1, but 1 with checkLists 0.
    return checkLists && ToolbarTest::hidden.count(name) ? 0 : 1;
}

void *hasfocus(toolbarview *x) { return x->focused ? x : nullptr; }

void *getwind(toolbarview *x) { return x->window; }

void getlayoutlist(toolbarview *x, long *count, symbol ***names)
{
    *count = x->layouts ? static_cast<long>(x->layouts->size()) : 0;
    *names = nullptr;
    // With no layouts the caller gets a count of 0 and a null array, and nothing is allocated.
    if (*count == 0)
        return;
    *names = static_cast<symbol **>(sysmem_newptr(*count * static_cast<long>(sizeof(symbol *))));
    // The symbols are copied into an array to which no pointer is kept here, so releasing it falls
    // to the caller. The layouts vector stays the test's own.
    for (long i = 0; i < *count; ++i)
        (*names)[i] = (*x->layouts)[static_cast<size_t>(i)];
}

// The debugging switches, as the view makes them: its own mode on, or off when it is on.
template <char mode>
void toggletracing(toolbarview *x)
{
    // Recording is optional: a view whose heard field is null still switches the mode.
    if (x->heard)
        x->heard->push_back(mode == 1 ? "traceenable" : "illustration");
    // For mode 1, tracing 0 becomes 1, tracing 1 becomes 0, and tracing 2 becomes 1, so asking for
    // the other mode switches straight over without passing through off.
    jpatcher_enabletracing(reinterpret_cast<_jpatcher *>(x->patcher),
                           object_attr_getchar(x->patcher, gensym("tracing")) == mode ? 0 : mode);
}

// The window the view shows in.
struct toolbartestwindow {
    object ob;
    object *view;
};

void *getassoc(toolbartestwindow *x) { return x->view; }

object *window_new(object *view)
{
    // Made on first use and reached only through this static pointer; unlike the view class it is
    // not registered under a name.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("toolbartestwindow", nullptr, nullptr, sizeof(toolbartestwindow), nullptr, 0);
        class_addmethod(made, as_method(getassoc), "getassoc", AT_DIRECT, 0);
        return made;
    }();
    auto *window = static_cast<toolbartestwindow *>(object_alloc(c));
    window->view = view;
    return &window->ob;
}

// The view owns only its window. The patcher, canvas and frame belong to the fixture and must not
// be freed here.
void view_free(toolbarview *x)
{
    if (x->window)
        object_free(x->window);
}

// With null accessors the value is read and written in place at the offset, so the type symbol
// must match the C type of the field: s_char for a char, s_long for a long, s_float64 for a
// double.
void attribute(vorlclass *c, const char *name, symbol *type, size_t offset)
{
    class_addattr(c, static_cast<object *>(attr_offset_new(name, type, 0, nullptr, nullptr, offset)));
}

vorlclass *view_class()
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("toolbartestview", nullptr, as_method(view_free), sizeof(toolbarview), nullptr, 0);
        class_addmethod(made, as_method(canvas_of), "patchercomponent", AT_DIRECT, 0);
        class_addmethod(made, as_method(commandvisible), "toolbarcommandvisible", AT_DIRECT, 0);
        class_addmethod(made, as_method(getcomponent), "getcomponent", AT_DIRECT, 0);
        // The array attribute takes its current length from windowrectcount, which makeFrame sets
        // to 4; the 4 here is the most it can hold.
        class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                "windowrect", _common_symbols->s_float64, 4, 0, nullptr, nullptr,
                                offsetof(toolbarview, windowrectcount), offsetof(toolbarview, windowrect))));
        symbol *const l = _common_symbols->s_long, *const s = _common_symbols->s_symbol,
                      *const o = _common_symbols->s_object;
        attribute(made, "toolbarvisible", l, offsetof(toolbarview, toolbarvisible));
        attribute(made, "toolbarid", s, offsetof(toolbarview, toolbarid));
        attribute(made, "patcher", o, offsetof(toolbarview, patcher));
        attribute(made, "owner", o, offsetof(toolbarview, owner));
        attribute(made, "captionowner", o, offsetof(toolbarview, captionowner));
        attribute(made, "presentation", _common_symbols->s_char, offsetof(toolbarview, presentation));
        attribute(made, "zoomfactor", _common_symbols->s_float64, offsetof(toolbarview, zoomfactor));
        attribute(made, "layoutname", s, offsetof(toolbarview, layoutname));
        attribute(made, "title", s, offsetof(toolbarview, title));
        class_addmethod(made, as_method(hasfocus), "hasfocus", AT_DIRECT, 0);
        class_addmethod(made, as_method(getwind), "getwind", AT_DIRECT, 0);
        class_addmethod(made, as_method(getlayoutlist), "getlayoutlist", AT_DIRECT, 0);
        class_addmethod(made, as_method(toggletracing<1>), "traceenable", 0);
        class_addmethod(made, as_method(toggletracing<2>), "illustration", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

// The test control: its component is a plain component; it names itself and offers two entries, the
// second disabled.
struct testcontrol {
    object ob;
    views::PatcherToolbarItemComponent *item;
    t_jcontrol *control;
};

// Relies on control_class having registered the class already, as SetUp does. The lookup is cached
// on the first call, so a null found then would stay for the whole process.
void *control_new(views::PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    static vorlclass *const c = class_findbyname(_common_symbols->s_nobox, gensym("toolbartestcontrol"));
    auto *x = static_cast<testcontrol *>(object_alloc(c));
    x->item = item;
    x->control = control;
    ++control_log().made;
    return x;
}

void control_createcomponent(testcontrol *, juce::Component **out)
{
    // The component is handed over through out and no pointer to it is kept, so the receiver has
    // to delete it.
    auto *made = new juce::Component;
    made->setName("control component");
    *out = made;
}

// Gives null unless the test has set captionInfo, and the text has to outlive its use because only
// the pointer is passed.
void control_getcaptioninfo(testcontrol *, const char **text) { *text = control_log().captionInfo; }

void control_enumcaptionmenu(testcontrol *, symbol *, long *count, atom **entries)
{
    *count = 2;
    *entries = static_cast<atom *>(sysmem_newptr(2 * sizeof(atom)));
    // The array goes to the caller together with its count. The leading hyphen of the second name
    // is what marks that entry as disabled.
    atom_setsym(*entries, gensym("Louder"));
    atom_setsym(*entries + 1, gensym("-Quieter"));
}

// Keeps only the latest choice; -1 in the log means that nothing has been chosen since SetUp.
void control_captionmenu(testcontrol *, long index) { control_log().chosen = index; }

// The static guards the registration, so calling this from each SetUp registers the class once.
void control_class()
{
    static const bool made = [] {
        vorlclass *c = class_new("toolbartestcontrol", as_method(control_new), nullptr, sizeof(testcontrol), nullptr, 0);
        class_addmethod(c, as_method(control_createcomponent), "createcomponent", AT_DIRECT, 0);
        class_addmethod(c, as_method(control_getcaptioninfo), "getcaptioninfo", AT_DIRECT, 0);
        class_addmethod(c, as_method(control_enumcaptionmenu), "enumcaptionmenu", AT_DIRECT, 0);
        class_addmethod(c, as_method(control_captionmenu), "captionmenu", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return true;
    }();
    (void)made;
}

}  // namespace

void ToolbarTest::SetUp()
{
    BuiltinPatcherRun::SetUp();
    jmenu_init();
    caption_initclass();
    control_class();
    view_class();
    // The log outlives the tests, so made returns to 0, chosen to -1 and captionInfo to null
    // before each one.
    control_log() = {};
    hidden.clear();
    patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
    ASSERT_NE(patcher, nullptr);
    folder.emplace("toolbars");
    canvas.setSize(400, 300);
    // Saved because icon() changes the default path; TearDown puts it back.
    previousDefault = path_getdefault();
}

void ToolbarTest::TearDown()
{
    // The frame was built on the view and the view points to the patcher, so they go in that
    // order. The null checks cover a test that never called makeFrame and a SetUp that stopped at
    // its assertion.
    frame.reset();
    if (view)
        object_free(view);
    if (patcher)
        object_free(patcher);
    // Restored before the folder goes, so the default path does not point to a removed folder.
    path_setdefault(previousDefault, 0);
    folder.reset();
    BuiltinPatcherRun::TearDown();
}

// Appends the running test's name: unique("bar") in a test named Opens gives "bar_Opens". The
// suite name is not included, so tests of the same name in two suites get the same result.
std::string ToolbarTest::unique(const char *stem)
{
    const auto *info = testing::UnitTest::GetInstance()->current_test_info();
    return std::string(stem) + "_" + info->name();
}

t_jcommand *ToolbarTest::command(const std::string &name, const char *label, long flags, const char *icon,
                                 const char *downicon, const char *caption)
{
    // An absent icon or caption stays a null symbol, and gensym is not called with null.
    const auto s = [](const char *text) { return text ? gensym(text) : nullptr; };
    return jcommand_new(gensym(name.c_str()), gensym(label), _common_symbols->s_owner, nullptr, nullptr, nullptr,
                        nullptr, nullptr, flags, 0, s(icon), s(downicon), s(caption), nullptr, nullptr, nullptr, 0,
                        nullptr, 0, nullptr);
}

void ToolbarTest::definition(const std::string &id, std::initializer_list<const char *> entries)
{
    // Sized up front so that the loop can fill it by index, in the order the entries were given.
    std::vector<atom> names(entries.size());
    size_t i = 0;
    for (const char *entry : entries)
        atom_setsym(&names[i++], gensym(entry));
    jtoolbar_new(gensym(id.c_str()), static_cast<long>(names.size()), names.data());
}

void ToolbarTest::control(const std::string &id, const char *label, long length, long minlength,
                          const char *classname, const char *extra)
{
    _dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("id"), gensym(id.c_str()));
    dictionary_appendsym(d, gensym("label"), gensym(label));
    dictionary_appendsym(d, gensym("classname"), gensym(classname));
    // The key is left out altogether when there is no extra, which is not the same as an empty
    // value.
    if (extra)
        dictionary_appendsym(d, gensym("extra"), gensym(extra));
    dictionary_appendlong(d, gensym("length"), length);
    dictionary_appendlong(d, gensym("minlength"), minlength);
    jcontrol_fromdictionary(d);
    // The dictionary is still this function's to free after the control has been made from it.
    object_free(d);
}

void ToolbarTest::icon(const std::string &name)
{
    // The image is 48 by 16 with the squares starting at x 0, 16 and 32, so a test can tell from
    // the colour which third was drawn.
    const std::string file = folder->write(name, R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="16">
<rect x="0" y="0" width="16" height="16" fill="#000000"/>
<rect x="16" y="0" width="16" height="16" fill="#ffffff"/>
<rect x="32" y="0" width="16" height="16" fill="#ff0000"/>
</svg>)");
    char leaf[VORL_PATH_CHARS];
    short path = 0;
    ASSERT_EQ(path_frompathname(file.c_str(), &path, leaf), 0);
    // Makes the scratch folder the default path, so that a command can name the icon by file name
    // alone.
    path_setdefault(path, 0);
}

// Meant to be called once per test, after the toolbar definition it names, because view and frame
// each hold a single object for TearDown to release.
views::PatcherFrameComponent &ToolbarTest::makeFrame(const std::string &toolbarid, long toolbarvisible)
{
    view = static_cast<toolbarview *>(object_alloc(view_class()));
    view->canvas = &canvas;
    view->toolbarid = gensym(toolbarid.c_str());
    view->toolbarvisible = toolbarvisible;
    view->patcher = patcher;
    view->windowrectcount = 4;
    // With the canvas size from SetUp, elements 2 and 3 become 400 and 300, the width and height.
    view->windowrect[2] = canvas.getWidth();
    view->windowrect[3] = canvas.getHeight();
    view->zoomfactor = 1.0;
    view->layoutname = _common_symbols->s_empty;
    view->title = _common_symbols->s_empty;
    view->window = window_new(&view->ob);
    // Controls attach to the view they show, as to a real view, which is registered.
    object_register_unique(_common_symbols->s_nobox, symbol_unique(), &view->ob);
    // Built after the view's fields, window and registration are in place, since the frame is
    // given nothing but the view object.
    frame = std::make_unique<views::PatcherFrameComponent>(&view->ob);
    frame->setBounds(0, 0, 600, 400);
    frame->layout(0);
    return *frame;
}

// Needs makeFrame first. Returns null when the index is past the last item, and also when the item
// there is of another component type, so a test should check the result before using it.
views::PatcherToolbarItemComponent *ToolbarTest::item(int position, int index) const
{
    auto &t = toolbar(position);
    return index < t.getNumItems() ? dynamic_cast<views::PatcherToolbarItemComponent *>(t.getItemComponent(index))
                                   : nullptr;
}

}  // namespace vorl::test
