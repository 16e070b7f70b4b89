// newload_test.cpp: objects made by a name that is not a loaded class: abstractions and externals found
// on the search path, the preset file, the older creation messages of "#N", and the reports of a name
// that gives nothing.
#include <string>

#include "document_fixture.h"
#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "kernel/oldstyle/qnew.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/atom_values.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {


// What the stand-ins of the internal classes were made with: "class arg arg ...".
std::vector<std::string> &made_log()
{
    static std::vector<std::string> log;
    return log;
}

struct stand_in {
    object ob;
};

// Logs the name it was called by before it looks the class up, so a creation is recorded even when
// no class is found and null is returned. An alias is logged under its own name.
void *stand_in_new(symbol *s, long argc, atom *argv)
{
    std::string line = s->name;
    for (long i = 0; i < argc; ++i) {
        char *text = nullptr;
        long size = 0;
        // With a null text and a size of 0 the call allocates the string, which is why it is
        // released below; a text left null adds just the separating space.
        atom_gettext(1, argv + i, &size, &text, 0);
        line += " " + std::string(text ? text : "");
        if (text)
            sysmem_freeptr(text);
    }
    made_log().push_back(line);
    vorlclass *c = class_getifloaded(_common_symbols->s_box, s);
    return c ? object_alloc(c) : nullptr;
}

// The classes under the names of typed creation messages take those messages' argument types.
void *stand_in_float(double value)
{
    // The value arrives already converted to a double, so an integer argument 3 is logged as "3.".
    atom a;
    atom_setfloat(&a, value);
    return stand_in_new(gensym("float"), 1, &a);
}

void *stand_in_stripnote(void *) { return stand_in_new(gensym("stripnote"), 0, nullptr); }

class NewLoad : public Documents {
protected:
    void SetUp() override
    {
        Documents::SetUp();
        const std::pair<const char *, method> classes[] = {
            {"float", vorl::as_method(stand_in_float)},   {"stripnote", vorl::as_method(stand_in_stripnote)},
            {"select", vorl::as_method(stand_in_new)},    {"swap", vorl::as_method(stand_in_new)},
            {"unpack", vorl::as_method(stand_in_new)},    {"seq", vorl::as_method(stand_in_new)},
            {"setclock", vorl::as_method(stand_in_new)}};
        // Registered classes outlast a test while SetUp runs before each one, hence the check; a
        // class already there under the name is kept as it is.
        for (const auto &[name, ctor] : classes)
            if (!class_getifloaded(_common_symbols->s_box, gensym(name)))
                class_register(_common_symbols->s_box,
                               class_new(name, ctor, nullptr, sizeof(stand_in), nullptr, AT_VARARGS, 0));
        // As the built-in "swap" is, the stand-in is also known as "fswap", the swap that keeps floats.
        if (!class_getifloaded(_common_symbols->s_box, gensym("fswap")))
            class_alias(class_getifloaded(_common_symbols->s_box, gensym("swap")), gensym("fswap"));
        made_log().clear();
    }
    void TearDown() override
    {
        // Drops a preset that a test left behind by ending early; it could otherwise answer a
        // newload of the next test.
        loader_setpath(0, 0);
        Documents::TearDown();
    }

    // Sends a creation message as "#N" would in older patcher text, with the message name as
    // selector. args is a copy, so its array is writable and lives until the call returns.
    static object *send_qnew(const char *message, std::vector<atom> args = {})
    {
        return static_cast<object *>(typedmess(g_vorl_qnewobj.load(), gensym(message), static_cast<long>(args.size()),
                                               args.data()));
    }
};

TEST_F(NewLoad, AnAbstractionIsFoundOnTheSearchPathAndLoadedAsAPatcher)
{
    write("myabs.vorlpat", empty_patcher);
    // The name has no extension; the filename checked below shows that the search found
    // "myabs.vorlpat" for it.
    object *p = newload(gensym("myabs"), 0, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ispatcher(p));
    EXPECT_EQ(object_attr_getsym(p, gensym("filename")), gensym("myabs.vorlpat"));
    object_free(p);
    // Through "#N", as older patcher text names it.
    object *q = send_qnew("myabs");
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(ispatcher(q));
    object_free(q);
}

TEST_F(NewLoad, AbstractionsInsideAPatcherAreMadeByName)
{
    const short path = write("child.vorlpat", empty_patcher);
    write("outer.vorlpat", patcher_using({"child", "child", "child"}));
    object *p = fileload("outer.vorlpat", path);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(abstractions().size(), 3u);
    for (object *made : abstractions())
        EXPECT_TRUE(made && ispatcher(made));
    object_free(p);
}

TEST_F(NewLoad, ANameThatGivesNothingIsReportedAndAPlainTextFileIsNotLoaded)
{
    write("plain.txt", "just words");
    struct Case {
        const char *name;
    };
    for (const Case &c : {Case{"nothinghere"}, Case{"plain"}}) {
        core_double().clear();
        EXPECT_EQ(newload(gensym(c.name), 0, nullptr), nullptr) << c.name;
        EXPECT_EQ(posted_count(std::string(c.name) + ": No such object"), 1) << c.name;
    }
    EXPECT_TRUE(editor_log().empty()) << "a text file found by name never opens";
}

TEST_F(NewLoad, APackageOrTheWithdrawnListExplainsAMissingName)
{
    // "oldthing" has a last version to report; "bare" has none, so its version line must stay
    // away. "boththing" is listed here and in the packages, to show that a package's answer comes
    // before this list's.
    write("vorldeprecated.json", R"({"deprecated":{"oldthing":{"version":"4.6"},"boththing":{"version":"3"},
        "bare":{}}})");
    _dictionary *packages = dictionary_new();
    // An entry without a file list has to be passed over without ending the search.
    dictionary_appenddictionary(packages, gensym("zpack"),
                                reinterpret_cast<object *>(dictionary_new()));  // no file list
    // Both packages list the object and the expected answer is "xpack", the later one appended, so
    // being inserted first does not decide.
    for (const char *key : {"ypack", "xpack"}) {
        _dictionary *files = dictionary_new();
        // The match leaves out the file's extension and must go past the first name: "boththing"
        // is found through the second entry, "boththing.qjl_x86_64".
        atom names[2] = {sym_atom("other.qjl_x86_64"), sym_atom("boththing.qjl_x86_64")};
        dictionary_appendatoms(files, gensym("externals"), 2, names);
        _dictionary *package = dictionary_new();
        dictionary_appenddictionary(package, gensym("filelist"), reinterpret_cast<object *>(files));
        dictionary_appenddictionary(packages, gensym(key), reinterpret_cast<object *>(package));
    }
    struct ServerPackages final : interface_vorlpatcher {
        _dictionary *known = nullptr;
        _dictionary *serverpackages() override { return known; }
    } server;
    server.known = packages;
    vorlpatcher_set_interface(&server);
    struct Case {
        const char *name;
        std::vector<std::string> posted;
        std::vector<std::string> not_posted;
    };
    const Case cases[] = {
        {"boththing", {"boththing: No such object", "boththing: object is available in the xpack package"},
         {"boththing is no longer supported"}},
        {"oldthing", {"oldthing: No such object", "oldthing is no longer supported",
                      "the last version containing oldthing is 4.6"}, {}},
        {"bare", {"bare is no longer supported"}, {"the last version containing bare is "}},
    };
    for (const Case &c : cases) {
        core_double().clear();
        EXPECT_EQ(newload(gensym(c.name), 0, nullptr), nullptr) << c.name;
        for (const std::string &line : c.posted)
            EXPECT_EQ(posted_count(line), 1) << line;
        for (const std::string &line : c.not_posted)
            EXPECT_EQ(posted_count(line), 0) << line;
    }
    // The interface is withdrawn before packages is freed and before server, a local of this test,
    // goes out of scope; a later lookup would otherwise reach both after their end.
    vorlpatcher_set_interface(nullptr);
    object_free(packages);
}

TEST_F(NewLoad, ThePresetFileIsUsedWithoutSearchingAndClearedEvenWhenCreationFails)
{
    // The file lies in a subfolder while the default path is its parent, so a plain search does
    // not find it; the second newload of "pre" proves this by failing.
    const short hidden = write("hidden/pre", empty_patcher);
    path_setdefault(folder(), 0);
    loader_setpath(type_json, hidden);
    object *p = newload(gensym("pre"), 0, nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ispatcher(p));
    object_free(p);
    EXPECT_EQ(newload(gensym("pre"), 0, nullptr), nullptr) << "the preset was used up";
    loader_setpath(type_json, hidden);
    EXPECT_EQ(newload(gensym("absent"), 0, nullptr), nullptr);
    EXPECT_EQ(newload(gensym("pre"), 0, nullptr), nullptr) << "a failed creation clears the preset too";
}

TEST_F(NewLoad, AnExternalIsLoadedFromTheSearchPathAndABrokenOneGivesNoFurtherReport)
{
    path_setdefault(externals_folder(), 0);
    object *x = newload(gensym("loader.counter"), 0, nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(object_classname(x), gensym("loader.counter"));
    object_free(x);
    core_double().clear();
    // This external is found but cannot be loaded, which is a different failure from a missing
    // name, so the "No such object" line must not follow.
    EXPECT_EQ(newload(gensym("loader.unresolved"), 0, nullptr), nullptr);
    EXPECT_EQ(posted_count("loader.unresolved: No such object"), 0);
}

TEST_F(NewLoad, VpatcherMakesThePatcherOfItsRectangleOrAnswersTheBoundOuterPatcher)
{
    // The bindings of these two shared symbols are saved and put back at the end, so that nothing
    // bound while the patcher was made reaches later tests.
    void *was_patcher = _common_symbols->s_pound_P->thing;
    void *was_box = _common_symbols->s_pound_B->thing;
    // The four numbers are left, top, right and bottom, while defrect keeps width and height: 110
    // - 10 = 100 and 220 - 20 = 200.
    object *p = send_qnew("vpatcher", {long_atom(10), long_atom(20), long_atom(110), long_atom(220)});
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(ispatcher(p));
    const t_rect &r = reinterpret_cast<_jpatcher *>(p)->defrect;
    EXPECT_EQ(std::vector<double>({r.x, r.y, r.width, r.height}), std::vector<double>({10, 20, 100, 200}));
    // With "#PO" bound, vpatcher_new ignores its rectangle, answers the bound patcher and unbinds
    // it, so a binding serves one call. Both pointers are then the same object, which is freed
    // once.
    gensym("#PO")->thing = p;
    EXPECT_EQ(vpatcher_new(0, 0, 5, 5), p);
    EXPECT_EQ(gensym("#PO")->thing, nullptr) << "the binding is taken";
    object_free(p);
    _common_symbols->s_pound_P->thing = was_patcher;
    _common_symbols->s_pound_B->thing = was_box;
}

TEST_F(NewLoad, AnOlderTextPatcherIsEvaluatedAndItsVpatcherAnswered)
{
    void *was_patcher = _common_symbols->s_pound_P->thing;
    void *was_box = _common_symbols->s_pound_B->thing;
    // Not JSON: the text is evaluated as messages, so this reaches the same vpatcher creation that
    // send_qnew asks for directly.
    const short path = write("old.pat", "#N vpatcher 10 20 110 220;\n");
    object *p = fileload("old.pat", path);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(ispatcher(p));
    const t_rect &r = reinterpret_cast<_jpatcher *>(p)->defrect;
    EXPECT_EQ(std::vector<double>({r.x, r.y, r.width, r.height}), std::vector<double>({10, 20, 100, 200}));
    EXPECT_EQ(queue_log(), (std::vector<std::string>{"clear", "patcher", "clear"}));
    EXPECT_TRUE(editor_log().empty());
    object_free(p);
    _common_symbols->s_pound_P->thing = was_patcher;
    _common_symbols->s_pound_B->thing = was_box;
}

TEST_F(NewLoad, TheInternalCreationMessagesMakeTheirClasses)
{
    struct Case {
        const char *message;
        std::vector<atom> args;
        const char *made;
    };
    // The third column is the expected log line: "f" and "sel" end up as "float" and "select", a
    // missing number becomes 0, and "fswap" must arrive under its own name, since that is what
    // tells it from "swap".
    const Case cases[] = {
        {"f", {}, "float 0."},
        {"float", {long_atom(3)}, "float 3."},
        {"sel", {long_atom(1), sym_atom("a")}, "select 1 a"},
        {"select", {long_atom(2)}, "select 2"},
        {"swap", {long_atom(4)}, "swap 4"},
        {"fswap", {long_atom(4)}, "fswap 4"},
        {"unpack", {sym_atom("i"), sym_atom("f")}, "unpack i f"},
        {"stripnote", {}, "stripnote"},
        {"seq", {sym_atom("x")}, "seq x"},
        {"setclock", {sym_atom("c"), sym_atom("mul")}, "setclock c mul"},
    };
    for (const Case &c : cases) {
        made_log().clear();
        object *x = send_qnew(c.message, c.args);
        EXPECT_NE(x, nullptr) << c.message;
        EXPECT_EQ(made_log(), std::vector<std::string>{c.made}) << c.message;
        if (x)
            object_free(x);
    }
}

TEST_F(NewLoad, VtableIsATableByNameAndComletKeepsItsTextForTheNextInletOrOutlet)
{
    EXPECT_EQ(send_qnew("vtable", {long_atom(5)}), nullptr);
    EXPECT_EQ(posted_count("table: No such object"), 1);
    // Null is the normal answer here: comlet makes no object but stores its arguments in
    // g_inout_binlet.
    EXPECT_EQ(send_qnew("comlet", {sym_atom("left"), long_atom(2)}), nullptr);
    // The symbol holds the address of the global pointer, not the binbuf itself, so a reader has
    // to go through one more indirection.
    EXPECT_EQ(gensym("##g_inout_binlet##")->thing, &g_inout_binlet);
    ASSERT_NE(g_inout_binlet, nullptr);
    // Both cursors start at 0 and are advanced by binbuf_getatom, so passing the same variables
    // again moves the reading on from "left" to 2.
    long type_index = 0, value_offset = 0;
    atom first, second;
    ASSERT_EQ(binbuf_getatom(g_inout_binlet, &type_index, &value_offset, &first), 0);
    ASSERT_EQ(binbuf_getatom(g_inout_binlet, &type_index, &value_offset, &second), 0);
    EXPECT_EQ(atom_getsym(&first), gensym("left"));
    EXPECT_EQ(atom_getlong(&second), 2);
}

}  // namespace
}  // namespace vorl::test
