// defaults_test.cpp: object defaults in real patchers: which attributes become named defaults, boxes
// following a changed default (or keeping a value set by hand), transactions applying once, a patcher's
// own defaults overriding only their attributes, the factory values coming back, skins written and read
// again, and values kept per patcher by key.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "files/interface/interface_vorlpatcher.h"
#include "kernel/base/method_cast.h"
#include "patcher/editing/jpatcher_makers.h"
#include "patcher/interface/interface_preferences.h"
#include "patcher/model/jpatcher.h"
#include "patcher/prototypes/class_prototype.h"
#include "prefs/interface/interface_preferences_impl.h"
#include "prefs/defaults/defaults_skins.h"
#include "support/patcher/patcher_run.h"
#include "support/patcher/self_box.h"
#include "support/platform/scratch_folder.h"
#include "support/platform/state_home.h"
#include "support/prefs/global_object.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/defaults.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/path.h"
#include "vorl/preferences.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// The box header comes first, so one pointer serves as the box and as the object. The other fields
// are reached by the offsets given to the attributes, and tint needs exactly the four doubles its
// array attribute declares.
struct defaults_box {
    t_jbox box;
    double tint[4];
    long weight;
    long plain;
};

// Set by defaults_box_class before any box is made; the constructor reads it because it is handed
// no class of its own.
vorlclass *s_defaults_box_class = nullptr;

// Fields are filled only when the box could be made; otherwise the null goes back to the caller.
void *defaults_box_new(symbol *, long argc, atom *argv)
{
    auto *x = new_self_box<defaults_box>(s_defaults_box_class, 0, argc, argv);
    if (x) {
        // The same numbers stand in the "defaultname" text of the class and in k_factory_tint, and
        // the weight of 2 likewise. They must change together, or a new box would not count as
        // holding its default and would stop following it.
        const double factory[4] = {0.1, 0.2, 0.3, 1.0};
        std::copy(factory, factory + 4, x->tint);
        x->weight = 2;
    }
    return x;
}

// A box class with two named defaults ("tint", "weight"), one attribute that refuses one and one with a
// plain default; registered as the application registers box classes.
vorlclass *defaults_box_class()
{
    // A class may be registered once per process, while every test's SetUp comes through here, so
    // later calls return the first result.
    if (s_defaults_box_class)
        return s_defaults_box_class;
    const auto *cs = _common_symbols;
    vorlclass *c = class_new("defaultsbox", vorl::as_method(defaults_box_new),
                             vorl::as_method(+[](defaults_box *x) { jbox_free(&x->box); }), sizeof(defaults_box),
                             nullptr, AT_VARARGS, 0);
    s_defaults_box_class = c;
    jbox_initclass(c, 0);
    class_addattr(c, static_cast<object *>(attr_offset_array_new("tint", cs->s_float64, 4, 0, nullptr, nullptr, 0,
                                                                 offsetof(defaults_box, tint))));
    // The text is the factory value itself, parsed into as many floats as the attribute holds:
    // "0.1 0.2 0.3 1." gives four.
    class_attr_addattr_parse(c, "tint", "defaultname", cs->s_float64, 0, "0.1 0.2 0.3 1.");
    class_attr_addattr_parse(c, "tint", "label", cs->s_symbol, 0, "Tint");
    class_attr_addattr_parse(c, "tint", "style", cs->s_symbol, 0, "rgba");
    class_addattr(c, static_cast<object *>(attr_offset_new("weight", cs->s_long, 0, nullptr, nullptr,
                                                           offsetof(defaults_box, weight))));
    class_attr_addattr_parse(c, "weight", "defaultname", cs->s_long, 0, "2");
    class_addattr(c, static_cast<object *>(attr_offset_new("plain", cs->s_long, 0, nullptr, nullptr,
                                                           offsetof(defaults_box, plain))));
    class_attr_addattr_parse(c, "plain", "default", cs->s_long, 0, "5");
    // This attribute carries both kinds of default. The first test relies on the pair: the plain
    // one wins, and no named default called "defaultsbox_plain" is to be found.
    class_attr_addattr_parse(c, "plain", "defaultname", cs->s_long, 0, "5");
    // Attributes and their properties are complete before this point, because the prototype and
    // the named defaults are both built from them. An attribute added after these three calls
    // would be in neither.
    class_register(cs->s_box, c);
    class_buildprototype(c);
    defaults_registerclass(c);
    return c;
}

// Reads any numeric attribute as doubles, so the long "weight" compares as {2}. A count of 0 with
// a null pointer asks the getter to allocate, and the block is released here once it has been
// copied.
std::vector<double> values_of(object *x, const char *attribute)
{
    long ac = 0;
    atom *av = nullptr;
    object_attr_getvalueof(x, gensym(attribute), &ac, &av);
    std::vector<double> v;
    for (long i = 0; i < ac; ++i)
        v.push_back(atom_getfloat(av + i));
    sysmem_freeptr(av);
    return v;
}

// Writes floats even to a long attribute, which converts them: {7} arrives in "weight" as 7. The
// same helper serves a box and a defaults object, since both expose their values as attributes.
void set_values(object *x, const char *attribute, const std::vector<double> &values)
{
    std::vector<atom> av(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        atom_setfloat(&av[i], values[i]);
    object_attr_setvalueof(x, gensym(attribute), static_cast<long>(av.size()), av.data());
}

// Counts the defaults' notifications it hears, with the last change's values.
long s_changes_heard = 0, s_transactions_heard = 0;
// Other messages are ignored. The counters are plain globals that SetUp zeroes, so a test sees
// only what it caused itself.
void listener_notify(object *, symbol *, symbol *message, void *, void *)
{
    if (message == gensym("defaultvaluechanged"))
        ++s_changes_heard;
    else if (message == gensym("defaultupdatetransaction"))
        ++s_transactions_heard;
}
// One listener serves the whole process and is kept between tests, so each test that attaches it
// must detach it again; a leftover attachment would add to the next test's counts.
object *defaults_listener()
{
    static object *const x = [] {
        vorlclass *c = class_new("defaultslistener", nullptr, nullptr, sizeof(object), nullptr, 0);
        class_addmethod(c, vorl::as_method(listener_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return static_cast<object *>(object_alloc(c));
    }();
    return x;
}

// Tests compare with exact equality, which holds because these values are stored and returned as
// doubles without arithmetic on the way.
const std::vector<double> k_factory_tint{0.1, 0.2, 0.3, 1.0};

// The global defaults outlive each test, so every test starts from the factory values and returns
// to them. Patchers made through new_patcher are owned by the fixture, and boxes live inside their
// patchers.
class ObjectDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        preferences_up();
        patcher_classes_up();
        // As the application registers them, before the class is first made.
        static const bool hooked = [] {
            register_class_registration_hook("defaults", defaults_register_skins);
            return true;
        }();
        (void)hooked;
        // The earlier interface is kept so that TearDown can put it back; other suites in the same
        // process may depend on it.
        previous_ = set_preferences_interface(&vorl::prefs::preferences_interface());
        defaults_box_class();
        global_ = defaults_getinstance();
        // Resets whatever an earlier test left behind, ahead of zeroing the counters, so the
        // reset's own notifications can't be counted.
        object_method(global_, gensym("defaultdefaults"));
        s_changes_heard = s_transactions_heard = 0;
        patcher_ = new_patcher();
    }
    void TearDown() override
    {
        // Patchers go first, so the reset below finds none of this test's boxes to update. The
        // reset in turn runs while the preferences interface of the test is still installed.
        for (object *p : patchers_)
            object_free(p);
        object_method(global_, gensym("defaultdefaults"));
        set_preferences_interface(previous_);
    }
    // Whatever is made here is freed in TearDown. A test that frees a patcher itself must also
    // take it off patchers_, or it would be freed twice.
    object *new_patcher()
    {
        auto *p = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr));
        patchers_.push_back(p);
        return p;
    }
    // Goes through the patcher's text form of object creation, so the box is a real member of the
    // patcher and takes its defaults from there. Null comes back when creation fails.
    object *box_in(object *patcher)
    {
        t_jbox *box = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher), "@vorlclass defaultsbox @patching_rect 0 0 20 20");
        return box ? jbox_get_object(box) : nullptr;
    }

    // The settings folder (where skins are written) is the test's own.
    ScratchFolder own_{"objectdefaults"};
    // Depends on own_ being declared above it: members are initialised in declaration order and
    // destroyed in reverse, so the folder exists before the variable names it and outlasts the
    // variable.
    FolderVariable settings_{"XDG_CONFIG_HOME", (own_.path() / "config").string()};
    interface_preferences *previous_ = nullptr;
    object *global_ = nullptr;
    object *patcher_ = nullptr;
    std::vector<object *> patchers_;
};

TEST_F(ObjectDefaults, ClassesRegisterTheirNamedDefaultsWithTheirProperties)
{
    // The global defaults object is reachable through the symbol "defs", and must be the very
    // instance defaults_getinstance returns.
    EXPECT_EQ(gensym("defs")->thing, global_);
    object *tint = defaults_class_attr_get(global_, gensym("defaultsbox"), gensym("tint"));
    ASSERT_NE(tint, nullptr);
    const struct {
        const char *property;
        const char *wanted;
    } properties[] = {{"label", "Tint"},         {"style", "rgba"},       {"classname", "defaultsbox"},
                      {"attrname", "tint"},       {"category", "defaultsbox"}};
    // A named default is an object with properties of its own. Label and style are carried over
    // from the box's attribute, and the category is the class name, as the box class declares
    // none.
    for (const auto &p : properties)
        EXPECT_EQ(object_attr_getsym(tint, gensym(p.property)), gensym(p.wanted)) << p.property;
    // On the defaults object each value is an attribute named from class and attribute joined by
    // an underscore: "defaultsbox" and "tint" give "defaultsbox_tint".
    EXPECT_EQ(values_of(global_, "defaultsbox_tint"), k_factory_tint);
    EXPECT_EQ(values_of(global_, "defaultsbox_weight"), std::vector<double>{2});
    // An attribute with a plain default has no named default.
    EXPECT_EQ(defaults_class_attr_get(global_, gensym("defaultsbox"), gensym("plain")), nullptr);
    EXPECT_EQ(defaults_class_attr_get(nullptr, gensym("defaultsbox"), gensym("tint")), nullptr);

    // The patcher's own named defaults are under "Patcher", first.
    defaults_registerclass(class_findbyname(_common_symbols->s_nobox, _common_symbols->s_jpatcher));
    // The two checks apply only if the patcher class has a named default for this attribute;
    // without one the block is skipped and the test still passes.
    if (object *patcher = defaults_class_attr_get(global_, _common_symbols->s_jpatcher, gensym("locked_iocolor"))) {
        EXPECT_EQ(object_attr_getsym(patcher, gensym("category")), gensym("Patcher"));
        EXPECT_EQ(object_attr_getlong(patcher, gensym("category_first")), 1);
    }
}

TEST_F(ObjectDefaults, BoxesStillHoldingTheOldDefaultFollowTheNewOne)
{
    object *untouched = box_in(patcher_), *same_by_hand = box_in(patcher_), *changed = box_in(patcher_);
    ASSERT_TRUE(untouched && same_by_hand && changed);
    // Writing the factory numbers by hand leaves no trace: following is decided by comparing
    // values, not by remembering who set them. This box therefore moves with the untouched one.
    set_values(same_by_hand, "tint", k_factory_tint);
    set_values(changed, "tint", {1, 0, 0, 1});
    // The answer is 1 when the box holds the current default and 0 when it doesn't, or when the
    // attribute has no named default to compare with.
    EXPECT_EQ(defaults_comparevalue(untouched, gensym("tint")), 1);
    EXPECT_EQ(defaults_comparevalue(changed, gensym("tint")), 0);
    EXPECT_EQ(defaults_comparevalue(changed, gensym("plain")), 0) << "no named default";

    object_attach_byptr(defaults_listener(), global_);
    // One write of four numbers is one change, so exactly one notification is expected, not one
    // per component.
    set_values(global_, "defaultsbox_tint", {0, 0.5, 0, 1});
    object_detach_byptr(defaults_listener(), global_);
    EXPECT_EQ(s_changes_heard, 1);
    const struct {
        object *box;
        std::vector<double> wanted;
    } cases[] = {{untouched, {0, 0.5, 0, 1}}, {same_by_hand, {0, 0.5, 0, 1}}, {changed, {1, 0, 0, 1}}};
    for (const auto &c : cases)
        EXPECT_EQ(values_of(c.box, "tint"), c.wanted);
    EXPECT_EQ(defaults_comparevalue(untouched, gensym("tint")), 1);

    // A box made later starts from its class's prototype, which holds the new default.
    long pc = 0;
    atom *pv = nullptr;
    // The atoms are read in place from the prototype dictionary and are not freed here, unlike the
    // block values_of asks for.
    ASSERT_EQ(dictionary_getatoms(dictionary_prototypefromclass(defaults_box_class()), gensym("tint"), &pc, &pv), 0);
    ASSERT_EQ(pc, 4);
    EXPECT_DOUBLE_EQ(atom_getfloat(pv + 1), 0.5);
    char allocated = 0;
    long ac = 0;
    atom *av = nullptr;
    // Reads the default itself through a box, not the box's value. The allocated flag says whether
    // the caller owns the block, so it is freed only when the flag is set.
    ASSERT_EQ(defaults_attr_getvalueof(untouched, gensym("tint"), &ac, &av, &allocated), 0);
    EXPECT_EQ(ac, 4);
    EXPECT_DOUBLE_EQ(atom_getfloat(av + 1), 0.5);
    if (allocated)
        sysmem_freeptr(av);
    EXPECT_EQ(defaults_attr_getvalueof(untouched, gensym("plain"), &ac, &av, &allocated), -1);
}

// Inside a transaction the changes to a default collapse into one step. Tint goes 0.1 0.2 0.3 to
// 0.5 0.5 0.5 to 0.9 0.9 0.9, and on closing only the first old value and the last new one count:
// boxes holding the first get the last.
TEST_F(ObjectDefaults, ATransactionAppliesEachDefaultOnceFromFirstOldToLastNew)
{
    object *box = box_in(patcher_), *midway = box_in(patcher_);
    // Holds exactly the value the default passes through. If each write were applied in turn at
    // the end, the second would catch this box and turn it to 0.9.
    set_values(midway, "tint", {0.5, 0.5, 0.5, 1});
    object_attach_byptr(defaults_listener(), global_);
    defaults_update_transaction_begin(global_);
    set_values(global_, "defaultsbox_tint", {0.5, 0.5, 0.5, 1});
    set_values(global_, "defaultsbox_tint", {0.9, 0.9, 0.9, 1});
    set_values(global_, "defaultsbox_weight", {7});
    // Nothing is applied while the transaction is open.
    EXPECT_EQ(values_of(box, "tint"), k_factory_tint);
    EXPECT_EQ(s_changes_heard, 0);
    defaults_update_transaction_end(global_);
    // Deliberately one end too many: it must send no second transaction message.
    defaults_update_transaction_end(global_);
    object_detach_byptr(defaults_listener(), global_);
    EXPECT_EQ(s_transactions_heard, 1) << "the second end has no transaction to close";
    // Tint and weight both arrive from the same transaction, although a single message announced
    // them.
    EXPECT_EQ(values_of(box, "tint"), (std::vector<double>{0.9, 0.9, 0.9, 1}));
    EXPECT_EQ(values_of(box, "weight"), std::vector<double>{7});
    // A box at the intermediate value never held the first old default: it keeps it.
    EXPECT_EQ(values_of(midway, "tint"), (std::vector<double>{0.5, 0.5, 0.5, 1}));
    // Null is accepted by both calls; there is nothing to compare, only that they return.
    defaults_update_transaction_begin(nullptr);
    defaults_update_transaction_end(nullptr);
}

TEST_F(ObjectDefaults, APatchersOwnDefaultsOverrideOnlyTheirAttributes)
{
    object *own_patcher = new_patcher();
    // Handed to the patcher in the next line and not freed by the test afterwards.
    object *own = defaults_new();
    ASSERT_EQ(defaults_setowndefaults(own_patcher, own), 0);
    // Names the one attribute this patcher overrides, starting at its factory value. Weight is
    // left out on purpose, so the boxes inside still take it from the global defaults.
    object_method(own, gensym("initnameddefault"), gensym("defaultsbox"), gensym("tint"));
    object *inside = box_in(own_patcher), *outside = box_in(patcher_);
    ASSERT_NE(defaults_class_attr_get(own, gensym("defaultsbox"), gensym("tint")), nullptr);
    // The override is an attribute of its own, so changing it can't alter the global one.
    EXPECT_NE(defaults_class_attr_get(own, gensym("defaultsbox"), gensym("tint")),
              defaults_class_attr_get(global_, gensym("defaultsbox"), gensym("tint")));

    set_values(global_, "defaultsbox_tint", {0, 0, 1, 1});
    set_values(global_, "defaultsbox_weight", {4});
    EXPECT_EQ(values_of(outside, "tint"), (std::vector<double>{0, 0, 1, 1}));
    // The global tint is now blue, but the box inside answers to the patcher's own default, which
    // is still the factory one.
    EXPECT_EQ(values_of(inside, "tint"), k_factory_tint) << "overridden";
    EXPECT_EQ(values_of(inside, "weight"), std::vector<double>{4}) << "not overridden";
    // The patcher's own change reaches its boxes only.
    set_values(own, "defaultsbox_tint", {1, 1, 0, 1});
    // The box held the own default's old value, the factory tint, and so follows it to yellow.
    // Outside, the global blue stays.
    EXPECT_EQ(values_of(inside, "tint"), (std::vector<double>{1, 1, 0, 1}));
    EXPECT_EQ(values_of(outside, "tint"), (std::vector<double>{0, 0, 1, 1}));
    // Compared with the patcher's default: the box holds 1 1 0 1 while the global default is 0 0 1
    // 1, so a comparison with the global one would give 0.
    EXPECT_EQ(defaults_comparevalue(inside, gensym("tint")), 1);

    // Its prototype for the class carries its own default.
    auto *prototype = static_cast<_dictionary *>(
        object_method(own, gensym("createoverriddenprototype"), gensym("defaultsbox")));
    // Made for the caller, who frees it at the end of the test.
    ASSERT_NE(prototype, nullptr);
    long ac = 0;
    atom *av = nullptr;
    ASSERT_EQ(dictionary_getatoms(prototype, gensym("tint"), &ac, &av), 0);
    EXPECT_EQ(ac, 4);
    // The third component tells the sources apart: 0 in the patcher's own default, 1 in the global
    // one and 0.3 in the factory value.
    EXPECT_DOUBLE_EQ(atom_getfloat(av + 2), 0);
    object_free(prototype);
}

TEST_F(ObjectDefaults, DefaultDefaultsRestoresEveryFactoryValueAndNotifiesEach)
{
    object *box = box_in(patcher_);
    set_values(global_, "defaultsbox_tint", {0, 0, 0, 1});
    set_values(global_, "defaultsbox_weight", {9});
    // Attached only after the two writes, so what is counted comes from the reset alone.
    object_attach_byptr(defaults_listener(), global_);
    object_method(global_, gensym("defaultdefaults"));
    object_detach_byptr(defaults_listener(), global_);
    // At least two, for tint and weight. Other registered classes have named defaults as well, and
    // their resets may be announced too, so an exact count would depend on what else is
    // registered.
    EXPECT_GE(s_changes_heard, 2);
    EXPECT_EQ(values_of(global_, "defaultsbox_tint"), k_factory_tint);
    EXPECT_EQ(values_of(global_, "defaultsbox_weight"), std::vector<double>{2});
    // Boxes follow the reset as they follow any change: this one had moved to black with the
    // default and now returns with it.
    EXPECT_EQ(values_of(box, "tint"), k_factory_tint);
    EXPECT_EQ(values_of(box, "weight"), std::vector<double>{2});
}

// The text dialog of "saveskin", answering a name (none: cancelled).
class SkinNameDialog final : public interface_vorlpatcher {
public:
    // Records each prompt as "message|suggested text" whether or not it is answered. Returning 0
    // means cancelled and leaves the result pointer untouched.
    long showtext(const char *message, const char *text, long, char **result) override
    {
        asked.push_back(std::string(message) + "|" + text);
        if (!answer)
            return 0;
        *result = answer->data();
        return 1;
    }
    std::optional<std::string> answer;
    std::vector<std::string> asked;
};

TEST_F(ObjectDefaults, ASkinRoundTripsAndItsUnknownKeysBecomeSavedHiddenAttributes)
{
    SkinNameDialog dialog;
    // The dialog is a local variable, so the interface has to be cleared again before the test
    // ends.
    vorlpatcher_set_interface(&dialog);
    short settings = 0;
    ASSERT_EQ(preferences_path(1, &settings), 0);
    char folder[VORL_PATH_CHARS] = {};
    ASSERT_EQ(path_toabsolutesystempath(settings, "", folder), 0);
    const std::filesystem::path skins = std::filesystem::path(folder) / "default-settings";
    // Starts from no skins at all, because the number of files is checked further down.
    std::filesystem::remove_all(skins);

    set_values(global_, "defaultsbox_tint", {0.7, 0.6, 0.5, 1});
    dialog.answer = "night";
    object_method(global_, gensym("saveskin"));
    // A single prompt, with "untitled" suggested as the name.
    ASSERT_EQ(dialog.asked, std::vector<std::string>{"Settings Filename|untitled"});
    ASSERT_TRUE(std::filesystem::exists(skins / "night.vorldefaults"));
    const std::string text = ScratchFolder::read(skins / "night.vorldefaults");
    EXPECT_NE(text.find("\"defaults\""), std::string::npos);
    EXPECT_NE(text.find("\"defaultsbox_tint\""), std::string::npos);

    // Names that would leave the folder are refused; a cancelled dialog writes nothing.
    for (const char *name : {"../up", "..", "a/b", ""}) {
        dialog.answer = name;
        object_method(global_, gensym("saveskin"));
    }
    dialog.answer.reset();
    object_method(global_, gensym("saveskin"));
    // Only "night" is in the folder after all the refused names and the cancelled dialog.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(skins), std::filesystem::directory_iterator()), 1);

    object *box = box_in(patcher_);
    // Puts the global tint back to the factory value, which the new box must hold if it is to
    // follow the skins loaded next.
    object_method(global_, gensym("defaultdefaults"));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before "loadskin" reads it. No class here registers "someclass_future", so it is the
    // unknown key.
    std::ofstream(skins / "extra.vorldefaults")
        << R"({"defaults": {"defaultsbox_tint": [0.2, 0.2, 0.2, 1.0], "someclass_future": [3]}})";
    object_method(global_, gensym("loadskin"), gensym("night"));
    EXPECT_EQ(values_of(global_, "defaultsbox_tint"), (std::vector<double>{0.7, 0.6, 0.5, 1}));
    EXPECT_EQ(values_of(box, "tint"), (std::vector<double>{0.7, 0.6, 0.5, 1}));
    object_method(global_, gensym("loadskin"), gensym("extra"));
    // The box moves on from 0.7 0.6 0.5 to 0.2 0.2 0.2 because it still held the default that the
    // previous skin had set.
    EXPECT_EQ(values_of(box, "tint"), (std::vector<double>{0.2, 0.2, 0.2, 1}));
    ASSERT_NE(object_attr_get(global_, gensym("someclass_future")), nullptr);
    EXPECT_EQ(object_attr_getinvisible(global_, gensym("someclass_future")), 1);
    // A missing skin and a name from outside the folder change nothing.
    object_method(global_, gensym("loadskin"), gensym("missing"));
    // The skin "night" does exist one level down, with a tint of 0.7 0.6 0.5; staying at 0.2 shows
    // that the path was not followed.
    object_method(global_, gensym("loadskin"), gensym("../night"));
    EXPECT_EQ(values_of(box, "tint"), (std::vector<double>{0.2, 0.2, 0.2, 1}));
    vorlpatcher_set_interface(nullptr);
    std::filesystem::remove_all(skins);
}

TEST_F(ObjectDefaults, KeyedValuesWalkFromAPatcherUpToTheValuesForEveryPatcher)
{
    // A subpatcher as the walk meets one: an object whose "parentpatcher" is the patcher.
    object *parent = patcher_;
    static vorlclass *const sub_class = [] {
        // Room for the object header and one pointer. The attribute's offset, sizeof(object),
        // places "parentpatcher" right behind the header.
        vorlclass *c = class_new("defaultssubpatcher", nullptr, nullptr, sizeof(object) + sizeof(object *), nullptr, 0);
        class_addattr(c, static_cast<object *>(attr_offset_new("parentpatcher", _common_symbols->s_object, 0, nullptr,
                                                               nullptr, sizeof(object))));
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    auto *child = static_cast<object *>(object_alloc(sub_class));
    object_attr_setobj(child, gensym("parentpatcher"), parent);
    ASSERT_EQ(object_attr_getobj(child, gensym("parentpatcher")), parent);
    symbol *key = gensym("defaults_test_key");
    // A marker address that means every patcher, not an object; it is only passed to the set and
    // remove calls as a key.
    auto *every = reinterpret_cast<object *>(-1);
    // The number of atoms shows which level answered: one atom is stored for every patcher and two
    // for the parent. The read array belongs to the caller and is big enough for the longer of
    // them.
    atom given[2], read[2];
    atom_setlong(given, 3);
    atom_setsym(given + 1, gensym("x"));
    long ac = 0;
    EXPECT_EQ(patcher_getdefault(child, key, &ac, read), -1) << "no table yet";
    ASSERT_EQ(patcher_setdefault(every, key, 1, given), 0);
    ASSERT_EQ(patcher_getdefault(child, key, &ac, read), 0);
    EXPECT_EQ(ac, 1);
    EXPECT_EQ(patcher_getdefault(nullptr, key, &ac, read), 0) << "without a patcher";
    ASSERT_EQ(patcher_setdefault(parent, key, 2, given), 0);
    // The child has no values of its own, so the walk goes up to the parent and stops there,
    // before the values for every patcher.
    ASSERT_EQ(patcher_getdefault(child, key, &ac, read), 0);
    EXPECT_EQ(ac, 2) << "the parent's";
    EXPECT_EQ(atom_getsym(read + 1), gensym("x"));
    EXPECT_EQ(patcher_removedefault(parent, key), 0);
    // Removing reports whether there was something to remove: 0 the first time, then -1, and -1 as
    // well for a key that was never set.
    EXPECT_EQ(patcher_removedefault(parent, key), -1);
    EXPECT_EQ(patcher_removedefault(parent, gensym("defaults_no_key")), -1);
    ASSERT_EQ(patcher_getdefault(child, key, &ac, read), 0);
    EXPECT_EQ(ac, 1) << "under -1 again";
    object_free(child);
    // A freed patcher's values go with it.
    object *gone = new_patcher();
    ASSERT_EQ(patcher_setdefault(gone, key, 2, given), 0);
    object_free(gone);
    // Already freed above, so it is taken off the list that TearDown frees.
    patchers_.erase(std::find(patchers_.begin(), patchers_.end(), gone));
    // A new patcher may be given the address of the freed one. Had the old entry stayed, it could
    // answer here with two atoms instead of the single one for every patcher.
    object *later = new_patcher();
    ASSERT_EQ(patcher_getdefault(later, key, &ac, read), 0);
    EXPECT_EQ(ac, 1);
    // Values for every patcher would outlast the test, so the entry is removed by hand.
    EXPECT_EQ(patcher_removedefault(every, key), 0);
}

}  // namespace
}  // namespace vorl::test
