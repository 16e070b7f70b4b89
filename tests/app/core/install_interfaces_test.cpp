// The application's interface table: what the kernel reaches through it once the application has
// installed it, here the class prototypes that objects of dictionary constructors start from.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "desktop/file_dialogs.h"
#include "files/path/collective_lookup.h"
#include "app/console/vorlwindow.h"
#include "app/core/install_interfaces.h"
#include "audiomidi/sysmidi/sysmidi.h"
#include "parameters/api/parameter_api.h"
#include "parameters/startup_steps.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_errors.h"
#include "support/kernel/core_double.h"
#include "support/objects/builtin_patcher_run.h"
#include "support/platform/scratch_folder.h"
#include "support/views/jed_windows.h"
#include "views/texteditor/jed.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "kernel/core/init.h"
#include "kernel/interface/interface_vorlcore.h"
#include "kernel/interface/interface_jpatcher.h"
#include "kernel/interface/interface_input_state.h"
#include "kernel/interface/interface_dialog.h"
#include "kernel/interface/interface_jfont.h"
#include "kernel/interface/interface_jpatchercontroller.h"
#include "kernel/interface/interface_xpcoll.h"
#include "files/interface/interface_jed.h"
#include "files/interface/interface_wind.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "kernel/sched/interface_sysmidi.h"
#include "vorl/attribute.h"
#include "vorl/dialog.h"
#include "vorl/dictionary.h"
#include "vorl/fileformat.h"
#include "vorl/jfont.h"
#include "vorl/jpatcher_api.h"
#include "vorl/jgraphics_values.h"
#include "vorl/loader.h"
#include "vorl/path.h"
#include "vorl/symbol.h"
#include "vorl/sysmidi.h"

namespace {

// Puts the application's interface table in place, drives kernel, loader, dialog, MIDI and patcher
// calls through it, and checks what comes back. The installed table is global state, so every test
// pairs register_vorlcore_interface with core_double().install(), and some also reset a single
// table with its own setter. For the dictionary-constructor tests, made_state runs the pair
// itself: DefaultsTaker records the dictionary its constructor received, while DefaultsOverrider
// plays a patcher that supplies another prototype. The fixtures built on BuiltinPatcherRun serve
// the checks that need a loaded patcher, its boxes or the loader.
TEST(VorlappInterface, RegisteringAClassFillsItsPrototypeWithTheDefaultsOfItsAttributes)
{
    register_vorlcore_interface();
    obex_init();
    vorlclass *c = class_new("vorlapp_defaults_owner", nullptr, nullptr, sizeof(object), nullptr, 0);
    // The two attributes differ only in that "size" gets a default below, so "plain" shows that an
    // attribute without one leaves no entry in the prototype.
    class_addattr(c, static_cast<object *>(attribute_new("size", _common_symbols->s_float64, 0, nullptr, nullptr)));
    class_addattr(c, static_cast<object *>(attribute_new("plain", _common_symbols->s_float64, 0, nullptr, nullptr)));
    // The default is handed over as text and parsed by the given type: "12." must come back from
    // the prototype as the float 12.0.
    class_attr_addattr_parse(c, "size", "default", _common_symbols->s_float64, 0, "12.");
    class_register(_common_symbols->s_nobox, c);
    // The test double is back before the prototype is looked up, so the lookup itself does not run
    // with the application's table installed.
    vorl::test::core_double().install();
    _dictionary *prototype = dictionary_prototypefromclass(c);
    long count = 0;
    atom *atoms = nullptr;
    // These two checks are fatal because atoms stays null if the entry is missing, and it is
    // dereferenced just after.
    ASSERT_EQ(dictionary_getatoms(prototype, gensym("size"), &count, &atoms), 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(atom_getfloat(atoms), 12.0);
    EXPECT_FALSE(dictionary_hasentry(prototype, gensym("plain")));
}

// A dictionary-constructor class whose constructor keeps a copy of the dictionary it is handed, and a
// patcher stand-in that answers "getoverriddenprototype" with the dictionary it holds.
struct DefaultsTaker {
    object ob;
    // Owned by the object: a clone made in the constructor, or null when no dictionary was handed
    // over.
    _dictionary *state;
};

void defaults_taker_free(DefaultsTaker *x) { object_free(x->state); }

// Declared ahead because constructor and class refer to each other: the constructor allocates from
// the class, and the class is made with the constructor's address.
vorlclass *defaults_taker_class();

void *defaults_taker_new(symbol *, long ac, atom *av)
{
    auto *x = static_cast<DefaultsTaker *>(object_alloc(defaults_taker_class()));
    auto *d = reinterpret_cast<_dictionary *>(object_dictionaryarg(ac, av));
    // A clone, because made_state reads the state after construction has ended and the caller
    // frees its own dictionary separately.
    x->state = d ? dictionary_clone(d) : nullptr;
    return x;
}

vorlclass *defaults_taker_class()
{
    // The static initialiser runs once, so repeated calls from made_state and the constructor
    // share one registered class instead of registering the name again.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("vorlapp_defaults_taker", vorl::as_method(defaults_taker_new),
                                    vorl::as_method(defaults_taker_free), sizeof(DefaultsTaker), nullptr, AT_VARARGS,
                                    0);
        // Marks the class as one whose constructor takes a dictionary; without it the class would
        // not be the kind these tests are about.
        made->flags |= CLASS_FLAG_NEWDICTIONARY;
        for (const char *name : {"size", "depth"})
            class_addattr(made,
                          static_cast<object *>(attribute_new(name, _common_symbols->s_float64, 0, nullptr, nullptr)));
        // The defaults 12 and 2 differ from each other and from the 3 and 40 used in the tests, so
        // each number in a result tells which source it came from.
        class_attr_addattr_parse(made, "size", "default", _common_symbols->s_float64, 0, "12.");
        class_attr_addattr_parse(made, "depth", "default", _common_symbols->s_float64, 0, "2.");
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

struct DefaultsOverrider {
    object ob;
    // Borrowed, not owned: the class has no free method, so whoever made the dictionary must keep
    // it alive while this object can be asked and free it afterwards.
    _dictionary *prototype;
};

void *defaults_overrider_answer(DefaultsOverrider *x, symbol *) { return x->prototype; }

DefaultsOverrider *new_defaults_overrider(_dictionary *prototype)
{
    static vorlclass *const c = [] {
        vorlclass *made = class_new("vorlapp_defaults_overrider", nullptr, nullptr, sizeof(DefaultsOverrider),
                                    nullptr, 0);
        // The method name is the whole contract: an object counts as a patcher with an overriding
        // prototype because it answers this message.
        class_addmethod(made, vorl::as_method(defaults_overrider_answer), "getoverriddenprototype", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    auto *x = static_cast<DefaultsOverrider *>(object_alloc(c));
    x->prototype = prototype;
    return x;
}

double number_of(_dictionary *d, const char *key)
{
    // Preset to a value no dictionary here holds, so a missing key shows up as -1 in the result
    // instead of passing for a real number.
    double value = -1.0;
    dictionary_getfloat(d, gensym(key), &value);
    return value;
}

// The state the class's constructor saw, made with the application's table installed.
std::vector<double> made_state(_dictionary *given)
{
    // Installed before the class is first requested, since the class is registered on that first
    // call and its prototype is filled through the table.
    register_vorlcore_interface();
    vorlclass *c = defaults_taker_class();
    atom a;
    atom_setobj(&a, given);
    // With no dictionary given the argument count is 0, not 1 with a null object, so this path
    // shows what the constructor receives when the caller passes nothing.
    auto *x = reinterpret_cast<DefaultsTaker *>(
        object_new_typed(_common_symbols->s_nobox, c->name, given ? 1 : 0, given ? &a : nullptr));
    // Put back ahead of the early return, so the application's table does not stay installed when
    // construction fails.
    vorl::test::core_double().install();
    // An empty vector equals none of the expected pairs, so a failed construction or an absent
    // dictionary fails the comparison instead of dereferencing null.
    if (!x || !x->state)
        return {};
    // The numbers are copied out first because freeing the object also frees its state.
    std::vector<double> state{number_of(x->state, "size"), number_of(x->state, "depth")};
    object_free(x);
    return state;
}

class VorlappDictionaryConstructors : public testing::Test {
protected:
    // Runs before each test because made_state both registers a class and creates an object by
    // class name.
    void SetUp() override
    {
        obex_init();
        qnew_init();
    }
};

TEST_F(VorlappDictionaryConstructors, StartFromTheirClassPrototypeOrGainItsMissingDefaults)
{
    // Nothing is given, so both numbers come from the class prototype.
    EXPECT_EQ(made_state(nullptr), (std::vector<double>{12.0, 2.0}));
    _dictionary *given = dictionary_new();
    dictionary_appendfloat(given, gensym("size"), 3.0);
    // The given size 3 wins over the default 12, while the missing depth is filled in with the
    // default 2.
    EXPECT_EQ(made_state(given), (std::vector<double>{3.0, 2.0}));
    object_free(given);
}

TEST_F(VorlappDictionaryConstructors, TakeThePrototypeThePatcherBeingBuiltOverrides)
{
    _dictionary *overriding = dictionary_new();
    dictionary_appendfloat(overriding, gensym("depth"), 40.0);
    DefaultsOverrider *patcher = new_defaults_overrider(overriding);
    // The patcher under construction is found through this symbol's thing, so it has to be set
    // before made_state creates the object.
    _common_symbols->s_pound_P->thing = patcher;
    // The override replaces the class prototype instead of merging with it: depth is 40, and size
    // is absent (-1) although the class has a default of 12.
    EXPECT_EQ(made_state(nullptr), (std::vector<double>{-1.0, 40.0})) << "the overriding prototype alone";
    _dictionary *given = dictionary_new();
    dictionary_appendfloat(given, gensym("size"), 3.0);
    // The given size stays 3, and the missing depth is filled from the override's 40, not from the
    // class's 2.
    EXPECT_EQ(made_state(given), (std::vector<double>{3.0, 40.0}));
    _common_symbols->s_pound_P->thing = nullptr;
    object_free(given);
    object_free(patcher);
    object_free(overriding);
}

TEST(VorlappInterface, SuppressedDialogsAnswerAtOnceAsCancelled)
{
    register_vorlcore_interface();
    // A global switch, set back to 0 at the end so that later tests do not inherit it.
    g_vorl_testing_dialogsuppress = 1;
    // The name, path and type start with recognisable values, so the checks at the end show that a
    // cancelled dialog leaves its output arguments untouched.
    char name[VORL_PATH_CHARS] = "proposed.xml";
    short path = 7;
    uint32_t type = 9;
    const uint32_t types[] = {FILETYPE_TEXT};
    interface_dialog_setkey(0x54464F44);
    EXPECT_EQ(open_dialog(name, &path, &type, types, 1), 1);
    EXPECT_EQ(saveasdialog_extended_impl(name, &path, &type, types, 1), 1);
    EXPECT_EQ(interface_getfolder(&path), 1);
    // This call reports cancellation as -1, where the file and folder dialogs above answer 1.
    EXPECT_EQ(interface_wind_advise_explain(nullptr, "message", "why", "OK", "Cancel", nullptr, 0), -1);
    EXPECT_STREQ(name, "proposed.xml");
    EXPECT_EQ(path, 7);
    EXPECT_EQ(type, 9u);
    g_vorl_testing_dialogsuppress = 0;
    vorl::test::core_double().install();
}

TEST(VorlappInterface, TheMidiObjectsAndTheSchedulerReachTheMidiManagerThroughIt)
{
    register_vorlcore_interface();
    EXPECT_EQ(interface_sysmidi_indextoport(0, 1), nullptr) << "no manager yet";
    sysmidi_createinstance();
    midiportinfo *keys = sysmidi_createport(sysmidi_uniqueid(), nullptr, gensym("Keys"), nullptr, 1, SYSMIDI_PORT_ENABLE);
    // Index 0 finds the port just created, and comparing pointers shows that it is the manager's
    // own record and not merely an equal one.
    EXPECT_EQ(interface_sysmidi_indextoport(0, 1), keys);
    vorl::audiomidi::free_instance();
    set_sysmidi_interface(nullptr);
    vorl::test::core_double().install();
}

// A box class that reports and takes a value registers with the parameter layer's attributes, and its
// objects are ready for parameter mode.
struct Valued {
    object ob;
    // The slot whose offset is given to class_obexoffset_set, so the kernel can find it inside the
    // object.
    void *obex;
};

// Answers one float atom of value 0, or -4 when atom_alloc reports failure.
long valued_get(Valued *, long *ac, atom **av)
{
    char alloc = 0;
    if (atom_alloc(ac, av, &alloc) != 0)
        return -4;
    atom_setfloat(*av, 0);
    *ac = 1;
    return 0;
}

// Accepts a value and drops it: the test needs the method to exist, not to store anything.
long valued_set(Valued *, long, atom *) { return 0; }

TEST(VorlappInterface, BoxClassesThatTakeAValueGetTheParameterLayersAttributes)
{
    register_vorlcore_interface();
    obex_init();
    qnew_init();
    parameter_init();
    vorlclass *c = class_new("vorlapp_valued", nullptr, nullptr, sizeof(Valued), nullptr, 0);
    class_obexoffset_set(c, offsetof(Valued, obex));
    // Both value methods are added before registration, because the class is expected to have its
    // parameter attributes as soon as class_register returns.
    class_addmethod(c, vorl::as_method(valued_get), "getvalueof", AT_DIRECT, 0);
    class_addmethod(c, vorl::as_method(valued_set), "setvalueof", AT_DIRECT, 0);
    // Registered in the box namespace, unlike the other classes made here, which use s_nobox.
    class_register(_common_symbols->s_box, c);
    EXPECT_NE(class_attr_get(c, gensym("_parameter_longname")), nullptr);
    object *x = static_cast<object *>(object_alloc(c));
    object_attr_setlong(x, gensym("parameter_enable"), 1);
    EXPECT_EQ(object_attr_getlong(x, gensym("parameter_enable")), 1);
    EXPECT_NE(object_attr_get(x, gensym("valueof")), nullptr);
    // A numeric parameter is one the views can map.
    object_attr_setlong(x, gensym("_parameter_type"), 0);
    EXPECT_EQ(parameter_api_objectisparameter(nullptr, x), 1);
    object_free(x);
    vorl::test::core_double().install();
}

// The kernel's table reaches the loader's switch, the standalone check and the kernel's own text
// preferences; the old-format switch is the loader's, which keeps what the table set.
TEST(VorlappInterface, TheKernelsTableReachesTheLoaderAndTheStandaloneCheck)
{
    register_vorlcore_interface();
    // Each setter answers the previous value. This one turns the switch from 0 to 1, and the
    // loader's own setter then answers 1, which shows that both act on one switch and leaves it at
    // 0.
    EXPECT_EQ(vorlcore_loader_setdisablesetoldreadatom(1), 0);
    EXPECT_EQ(loader_setdisablesetoldreadatom(0), 1);
    EXPECT_EQ(vorlcore_single_check(), single_check());
    // The retired function posts a "bug" line; with the console shut it makes no console window that
    // would outlive the test.
    vorlwindow_shutdown();
    EXPECT_EQ(vorlcore_textpreferences_default(), -1);
    vorl::test::core_double().install();
}

// The application's patcher table reaches the drawing layer: a gradient's colour half way along it.
TEST(VorlappInterface, ThePatcherTableGivesAGradientsColourAlongIt)
{
    register_vorlcore_interface();
    t_fillspec gradient{};
    gradient.isgradient = 1;
    // Opaque black to opaque white: at 0.5 red is half of 1, and alpha stays 1 because both ends
    // have it.
    gradient.color1 = {0, 0, 0, 1};
    gradient.color2 = {1, 1, 1, 1};
    t_jrgba colour{-1, -1, -1, -1};
    vorlpatcher_fillspec_getfillcolor_atposition(&gradient, 0.5, &colour);
    EXPECT_NEAR(colour.red, 0.5, 1e-9);
    EXPECT_NEAR(colour.alpha, 1.0, 1e-9);
    vorlpatcher_set_interface(nullptr);
    // Reset to an impossible colour, so the 0.5 from the first call cannot be mistaken for a fresh
    // answer.
    colour = {-1, -1, -1, -1};
    vorlpatcher_fillspec_getfillcolor_atposition(&gradient, 0.5, &colour);
    EXPECT_EQ(colour.red, -1) << "the file layer's own table draws nothing";
    vorl::test::core_double().install();
}

// The tables of keys, fonts, the patcher's controller and the collectives reach the application's own
// functions once installed; putting the kernel's own back answers the table the application installed.
TEST(VorlappInterface, TheKeyFontControllerAndCollectiveTablesAreTheApplications)
{
    register_vorlcore_interface();
    t_jfont *font = interface_jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_BOLD, 12);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(jfont_get_weight(font), JGRAPHICS_FONT_WEIGHT_BOLD);
    EXPECT_GT(interface_jfont_get_heighttocharheightratio(font), 0.0);
    // Destroyed while the table that made it is still installed; the setters below take that table
    // away.
    interface_jfont_destroy(font);
    char name[256] = "";
    EXPECT_NE(interface_xpcoll_voltoname(12345, name), 0) << "no collective is open on that volume";
    EXPECT_EQ(interface_xpcoll_fromvolid(12345), nullptr);
    EXPECT_NE(set_input_state_interface(nullptr), nullptr);
    EXPECT_NE(set_jfont_interface(nullptr), nullptr);
    EXPECT_NE(set_jpatchercontroller_interface(nullptr), nullptr);
    EXPECT_NE(set_xpcoll_interface(nullptr), nullptr);
    EXPECT_EQ(interface_jfont_create("Arial", JGRAPHICS_FONT_SLANT_NORMAL, JGRAPHICS_FONT_WEIGHT_NORMAL, 12), nullptr)
        << "the kernel's own table makes no font";
    vorl::test::core_double().install();
}

}  // namespace

// The kernel's stack-overflow listener and the loader's security refusal post through the interface;
// the application must hand them to the patcher so that its window shows them and the listener hears
// of the dismissal.
class VorlappObtrusiveErrors : public vorl::test::BuiltinPatcherRun {};

TEST_F(VorlappObtrusiveErrors, ReachThePatcherWithTheListenerAsOwner)
{
    object *patcher = load("objects/routing/route.vorlpat");
    ASSERT_NE(patcher, nullptr);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // A dictionary serves as the listener only because it is an easy object to make; the test uses
    // nothing but its identity.
    object *listener = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    ASSERT_NE(listener, nullptr);
    register_vorlcore_interface();
    interface_jpatcher_error_obtrusive_owner(patcher, nullptr, "stack overflow", listener, 7, 0);
    // Same text with another parameter: no second entry appears, and the 7 read back below shows
    // that the first one is kept.
    interface_jpatcher_error_obtrusive_owner(patcher, nullptr, "stack overflow", listener, 8, 0);
    // Without a patcher the call must still return, and it must add nothing to the patcher counted
    // below.
    interface_jpatcher_error_obtrusive_owner(nullptr, nullptr, "no patcher", listener, 0, 0);
    vorl::test::core_double().install();
    ASSERT_EQ(jpatcher_obtrusiveerror_count(p), 1) << "one entry per text";
    const char *text = nullptr;
    object *owner = nullptr;
    long param = 0;
    ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, nullptr, &text, &owner, &param, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(text, "stack overflow");
    EXPECT_EQ(owner, listener);
    EXPECT_EQ(param, 7);
    // The entry refers to the listener as its owner, so it is removed before the listener is
    // freed.
    jpatcher_clear_obtrusiveerrors(p);
    object_free(listener);
}

// An object box passes what it lacks on to the object it holds: the print box's attribute is set
// through the box once the application's table answers the box's object.
class VorlappObjectBoxes : public vorl::test::BuiltinPatcherRun {};

TEST_F(VorlappObjectBoxes, PassAttributesToTheirObject)
{
    object *patcher = load("objects/print/labels.vorlpat");
    ASSERT_NE(patcher, nullptr);
    register_vorlcore_interface();
    t_jbox *box = nullptr;
    // Stops at the first print box, or leaves box null when the patcher holds none, which the
    // check below catches.
    for (object *b = jpatcher_get_firstobject(patcher); b && !box;
         b = jbox_get_nextobject(reinterpret_cast<t_jbox *>(b)))
        if (object_classname(jbox_get_object(reinterpret_cast<t_jbox *>(b))) == gensym("print"))
            box = reinterpret_cast<t_jbox *>(b);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(object_attr_setlong(&box->b_ob, gensym("floatprecision"), 3), 0);
    // Read from the held object directly, so a value that had stayed on the box would not pass.
    EXPECT_EQ(object_attr_getlong(jbox_get_object(box), gensym("floatprecision")), 3);
    vorl::test::core_double().install();
}

// The loader hands a file that holds no patcher to the text editor through the application's table:
// without a display the window keeps the text and its file but never shows.
class VorlappTextFiles : public vorl::test::BuiltinPatcherRun {};

TEST_F(VorlappTextFiles, TheLoaderOpensAFileOfTextInATextWindow)
{
    vorl::test::ScratchFolder scratch("vorlapp");
    scratch.write("notes.txt", "first line\nsecond line\n");
    short folder = 0;
    ASSERT_EQ(path_frompathname(scratch.path().c_str(), &folder, nullptr), 0);
    // Text windows may already be open, so they are noted first and subtracted later; what remains
    // was opened by this load.
    const std::vector<object *> before = vorl::test::jed_windows();
    register_vorlcore_interface();
    // Null is the expected answer, since the file yields no patcher; the text window is a side
    // effect to be looked up separately.
    EXPECT_EQ(fileload("notes.txt", folder), nullptr);
    set_jed_interface(nullptr);
    vorl::test::core_double().install();
    std::vector<object *> opened = vorl::test::jed_windows();
    std::erase_if(opened, [&](object *x) { return std::ranges::find(before, x) != before.end(); });
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(vorl::views::jed_text(opened[0]), "first line\nsecond line\n");
    EXPECT_STREQ(object_attr_getsym(opened[0], _common_symbols->s_filename)->name, "notes.txt");
    EXPECT_FALSE(vorl::views::jed_isshowing(opened[0]));
    // The window outlives the load, so the test frees it.
    object_free(opened[0]);
}
