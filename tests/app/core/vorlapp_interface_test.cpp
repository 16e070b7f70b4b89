// The application's interface table: what the kernel reaches through it once the application has
// installed it, here the built-in box class that comes up with the dictionary classes and the file
// layer's registry of formats.
#include <gtest/gtest.h>

#include "app/core/file_dialogs.h"
#include "app/core/vorlapp_interface.h"
#include "files/filetypes/filetypes.h"
#include "patcher/jpatcher.h"
#include "patcher/jpatcher_errors.h"
#include "support/core_double.h"
#include "support/patcher_run.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "kernel/core/init.h"
#include "kernel/core/vorlcore_interface.h"
#include "kernel/dictionary/dictionary_internal.h"
#include "vorl/attribute.h"
#include "vorl/dialog.h"
#include "vorl/dictionary.h"
#include "vorl/path.h"
#include "vorl/symbol.h"

namespace {

// Installs the application's interface table, runs a piece of the kernel that reaches through it,
// and checks what came of it. The table has to be in before that kernel call, and the core double
// goes back in its place so that later tests do not run on the application's table. The last test
// works on a loaded patcher instead and follows error messages from the interface to the patcher's
// own list.
TEST(VorlappInterface, DictionaryClassesBringTheCompareBox)
{
    register_vorlcore_interface();
    obex_init();
    dictionary_initclass();
    vorlcore_set_interface(&vorl::test::core_double());
    EXPECT_NE(class_findbyname(_common_symbols->s_box, gensym("dict.compare")), nullptr);
}

TEST(VorlappInterface, StartUpMakesTheFileFormatRegistry)
{
    register_vorlcore_interface();
    obex_init();
    // Drops a registry that may be left from earlier in the process, so that the one looked at
    // below was made by the init call.
    fileformat_shutdown();
    vorlcore_fileformat_init();
    vorlcore_set_interface(&vorl::test::core_double());
    uint32_t text = 0;
    fileformat_cstrtofiletype("TEXT", &text);
    EXPECT_EQ(fileformat_suffixtotype(gensym(".txt")), text);
    fileformat_shutdown();
}

TEST(VorlappInterface, RegisteringAClassFillsItsPrototypeWithTheDefaultsOfItsAttributes)
{
    register_vorlcore_interface();
    obex_init();
    vorlclass *c = class_new("vorlapp_defaults_owner", nullptr, nullptr, sizeof(object), nullptr, 0);
    // Two attributes that differ only in having a default: "size" gets one below, "plain" gets
    // none.
    class_addattr(c, static_cast<object *>(attribute_new("size", _common_symbols->s_float64, 0, nullptr, nullptr)));
    class_addattr(c, static_cast<object *>(attribute_new("plain", _common_symbols->s_float64, 0, nullptr, nullptr)));
    class_attr_addattr_parse(c, "size", "default", _common_symbols->s_float64, 0, "12.");
    // Registering is the step that fills the prototype, so the attributes and the default have to
    // be on the class before it.
    class_register(_common_symbols->s_nobox, c);
    vorlcore_set_interface(&vorl::test::core_double());
    _dictionary *prototype = dictionary_prototypefromclass(c);
    long count = 0;
    atom *atoms = nullptr;
    ASSERT_EQ(dictionary_getatoms(prototype, gensym("size"), &count, &atoms), 0);
    ASSERT_EQ(count, 1);
    // The default was given as the text "12." and is stored in the prototype as the number 12.
    EXPECT_EQ(atom_getfloat(atoms), 12.0);
    // An attribute without a default gets no entry at all, rather than one holding 0.
    EXPECT_FALSE(dictionary_hasentry(prototype, gensym("plain")));
}

TEST(VorlappInterface, SuppressedDialogsAnswerAtOnceAsCancelled)
{
    register_vorlcore_interface();
    g_vorl_testing_dialogsuppress = 1;
    char name[VORL_PATH_CHARS] = "proposed.xml";
    // The path 7 and the type 9 are arbitrary marks: finding them unchanged below shows that a
    // cancelled dialog writes nothing to its outputs.
    short path = 7;
    uint32_t type = 9;
    const uint32_t types[] = {FILETYPE_TEXT};
    interface_dialog_setkey(0x54464F44);
    EXPECT_EQ(open_dialog(name, &path, &type, types, 1), -1);
    EXPECT_EQ(saveasdialog_extended_impl(name, &path, &type, types, 1), -1);
    EXPECT_EQ(interface_wind_advise_explain(nullptr, "message", "why", "OK", "Cancel", nullptr, 0), -1);
    EXPECT_STREQ(name, "proposed.xml");
    EXPECT_EQ(path, 7);
    EXPECT_EQ(type, 9u);
    // The flag is global, and left set it would cancel the dialogs of later tests too.
    g_vorl_testing_dialogsuppress = 0;
    vorlcore_set_interface(&vorl::test::core_double());
}

}  // namespace

// The kernel's stack-overflow listener and the loader's security refusal post through the interface;
// the application must hand them to the patcher so that its window shows them and the listener hears
// of the dismissal.
class VorlappObtrusiveErrors : public vorl::test::PatcherRun {};

TEST_F(VorlappObtrusiveErrors, ReachThePatcherWithTheListenerAsOwner)
{
    object *patcher = load("objects/routing/route.vorlpat");
    ASSERT_NE(patcher, nullptr);
    auto *p = reinterpret_cast<_jpatcher *>(patcher);
    // The listener only has to be an object that can own an error; a dictionary is an easy one to
    // make.
    object *listener = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    ASSERT_NE(listener, nullptr);
    // Installed only now, after the patcher has loaded, so that just the three calls below go
    // through the application's table.
    register_vorlcore_interface();
    interface_jpatcher_error_obtrusive_owner(patcher, nullptr, "stack overflow", listener, 7, 0);
    // Same text as before with another parameter. It adds no entry, and the first one keeps its 7.
    interface_jpatcher_error_obtrusive_owner(patcher, nullptr, "stack overflow", listener, 8, 0);
    // Without a patcher there is no list to add to, so this call must not change the count.
    interface_jpatcher_error_obtrusive_owner(nullptr, nullptr, "no patcher", listener, 0, 0);
    // Put back before the fatal checks, as one that fails leaves the test at once and would skip
    // it.
    vorlcore_set_interface(&vorl::test::core_double());
    ASSERT_EQ(jpatcher_obtrusiveerror_count(p), 1) << "one entry per text";
    const char *text = nullptr;
    object *owner = nullptr;
    long param = 0;
    ASSERT_EQ(jpatcher_get_obtrusiveerror(p, 0, nullptr, &text, &owner, &param, nullptr, nullptr, nullptr), 0);
    EXPECT_STREQ(text, "stack overflow");
    EXPECT_EQ(owner, listener);
    EXPECT_EQ(param, 7);
    // The entry holds the listener as its owner, so the errors are cleared while the listener
    // still exists.
    jpatcher_clear_obtrusiveerrors(p);
    object_free(listener);
}
