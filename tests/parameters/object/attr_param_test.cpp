// The parameter properties of a box as the "valueof" attribute carries them: the type choice and the
// type, linking the long name to the scripting name, scripting names given to boxes without one, box
// paths, the initial value, and what a loaded box saves of its parameter.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../support/ptest.h"
#include "parameters/object/attr_param.h"
#include "parameters/object/object_parameter.h"
#include "patcher/model/jpatcher.h"
#include "support/kernel/core_double.h"
#include "support/patcher/save_fixture.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::parameters::record_of;
using vorl::test::comparable_document;
using vorl::test::dictionary_at;
using vorl::test::entries;

// Builds patchers from JSON text, switches boxes to parameter mode and compares what the
// attributes report with the parameter's own record. The properties are reached by two routes: the
// object behind "valueof" holds them under their plain names, while the box object offers twins
// that start with an underscore. Tests write through one route and read the record or the other
// route, and some write the record directly to set a starting state. That order matters, because a
// record exists for certain only after the box is enabled or loaded as enabled.
std::string box(const char *id, const char *text, const char *extra = "")
{
    return std::string(R"({"box":{"id":")") + id + R"(","vorlclass":"newobj","text":")" + text +
           R"(","patching_rect":[0,0,40,20])" + extra + "}}";
}

class AttrParam : public vorl::test::SaveFixture {
protected:
    void SetUp() override
    {
        // The class must be known before a test loads a patcher with "ptest" boxes, or no such box
        // could be made.
        vorl::test::ptest_class();
        SaveFixture::SetUp();
    }

    // The object of the box with that id, at any depth of the patcher.
    static object *object_of(object *p, std::initializer_list<const char *> ids)
    {
        object *patcher = p;
        object *found = nullptr;
        // Takes one box per id and goes down into its subpatcher for the next, so {"obj-3",
        // "obj-12"} finds obj-12 inside the patcher of obj-3. An id that is not found ends the
        // walk with null.
        for (const char *id : ids) {
            t_jbox *b = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym(id));
            if (!b)
                return nullptr;
            found = jbox_getobject(b);
            patcher = static_cast<object *>(object_method(found, gensym("subpatcher"), 0, nullptr));
        }
        return found;
    }
    // Returns the attribute object, not a value; the plain parameter_ names are set and read on
    // it.
    static void *valueof(object *x) { return object_attr_get(x, gensym("valueof")); }
    static void enable(object *x) { object_attr_setlong(x, gensym("parameter_enable"), 1); }
    // The object of a patcher's one "ptest" box, in parameter mode (null when it could not be made).
    object *enabled_ptest()
    {
        object *x = object_of(from_text(R"({"patcher":{"boxes":[)" + box("obj-1", "ptest") + "]}}"), {"obj-1"});
        // Null is passed on to the caller, so the tests check the result before they use it.
        if (x)
            enable(x);
        return x;
    }
};

TEST_F(AttrParam, TypeChoiceAndType)
{
    object *x = enabled_ptest();
    ASSERT_NE(x, nullptr);
    _param_object *r = record_of(x);
    ASSERT_NE(r, nullptr);
    // Choices outside 0 to 3 are pulled in: 7 is stored as 3 and -1 as 0. The type's twin can be
    // seen for 1 and 2 and is hidden for 0 and 3.
    const struct {
        long choice;
        long stored;
        long twin_hidden;
    } choices[] = {{7, 3, 1}, {-1, 0, 1}, {1, 1, 0}, {2, 2, 0}};
    for (const auto &c : choices) {
        object_attr_setlong(valueof(x), gensym("parameter_type_enable"), c.choice);
        EXPECT_EQ(r->parameter_type_enable, c.stored) << c.choice;
        EXPECT_EQ(object_attr_getinvisible(x, gensym("_parameter_type")), c.twin_hidden) << c.choice;
    }
    // The choice decides which types may be set. Choice 1 turns down type 3 and keeps 0, yet takes
    // type 1; choice 2 takes type 3; choice 0 keeps the type it has.
    const struct {
        long choice;
        long type_before, type_set, type_after;
    } types[] = {{1, 0, 3, 0}, {2, 0, 3, 3}, {1, 3, 1, 1}, {0, 1, 2, 1}};
    for (const auto &c : types) {
        // The record is written directly, past the setters, so each row starts from exactly the
        // state it names.
        r->parameter_type_enable = static_cast<char>(c.choice);
        r->parameter_type = static_cast<int32_t>(c.type_before);
        object_attr_setlong(x, gensym("_parameter_type"), c.type_set);
        EXPECT_EQ(r->parameter_type, c.type_after) << c.choice << " " << c.type_set;
    }
}

// The twins shown for an object follow its parameter's type; the type's own twin and that of the
// initial value follow the type choice and the initial editable flag instead.
TEST_F(AttrParam, TheTwinsShownFollowTheParameterType)
{
    object *x = enabled_ptest();
    ASSERT_NE(x, nullptr);
    _param_object *r = record_of(x);
    ASSERT_NE(r, nullptr);
    // Collects the visible twins by name. The twins of the type and the initial value are left out
    // because other settings decide about them.
    auto shown = [x] {
        std::set<std::string> names;
        long count = 0;
        symbol **all = nullptr;
        object_attr_getnames(x, &count, &all);
        for (long i = 0; i < count; ++i) {
            const std::string name = all[i]->name;
            // Searching backwards from position 0 can match at the very start alone, so this is a
            // test for the prefix.
            if (name.rfind("_parameter_", 0) == 0 && name != "_parameter_type" && name != "_parameter_initial" &&
                !object_attr_getinvisible(x, all[i]))
                names.insert(name);
        }
        // The array of names was allocated for the caller and has to be released; the symbols in
        // it are not freed.
        sysmem_freeptr(all);
        return names;
    };
    // Taken before any change, while the parameter still has the type it was made with; the later
    // rows that expect all twins compare with this set.
    const std::set<std::string> every = shown();
    EXPECT_EQ(every.size(), 19u) << "a float parameter shows every twin";
    // For type 3 the choice matters as well: with 0 five twins remain, with 2 all are shown. Type
    // 4 keeps three.
    const struct {
        long type, choice;
        std::set<std::string> expected;  // empty: every twin
    } cases[] = {
        {3, 0,
         {"_parameter_order", "_parameter_longname", "_parameter_shortname", "_parameter_initial_enable",
          "_parameter_invisible"}},
        {3, 2, {}},
        {4, 1, {"_parameter_order", "_parameter_longname", "_parameter_initial_enable"}},
        {1, 1, {}},
    };
    for (const auto &c : cases) {
        r->parameter_type = static_cast<int32_t>(c.type);
        r->parameter_type_enable = static_cast<char>(c.choice);
        // Writing the record does not go through the attributes, so the twins have to be brought
        // up to date by this call.
        object_parameter_enable_dummy_attrs(x);
        // An empty set in the table stands for the full set taken at the start.
        EXPECT_EQ(shown(), c.expected.empty() ? every : c.expected) << c.type << " " << c.choice;
        EXPECT_EQ(object_attr_getinvisible(x, gensym("annotation_name")), 0);
    }
    // Switching off hides annotation_name too, which stayed visible for all the types above.
    object_attr_setlong(x, gensym("parameter_enable"), 0);
    EXPECT_TRUE(shown().empty()) << "switched off, every twin is hidden";
    EXPECT_EQ(object_attr_getinvisible(x, gensym("annotation_name")), 1);
}

TEST_F(AttrParam, NamesOfTheBoxAndTheParameter)
{
    // The second box is never enabled; it is there to occupy the name "slider".
    object *p = from_text(R"({"patcher":{"boxes":[)" + box("obj-1", "ptest", R"(,"varname":"gain")") + "," +
                          box("obj-2", "ptest", R"(,"varname":"slider")") + "," + box("obj-3", "ptest") + "]}}");
    object *named = object_of(p, {"obj-1"});
    object *unnamed = object_of(p, {"obj-3"});
    ASSERT_NE(named, nullptr);
    ASSERT_NE(unnamed, nullptr);
    enable(named);
    // Linking copies the scripting name into the long name, so the parameter is called "gain"
    // without being given a long name.
    object_attr_setlong(named, gensym("_parameter_linknames"), 1);
    EXPECT_EQ(record_of(named)->parameter_longname, gensym("gain"));
    // Switching on gives a box without a scripting name one made from its help name.
    enable(unnamed);
    t_jbox *b = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("obj-3"));
    // "slider" is taken by the second box, so the name made here gets the first free number.
    EXPECT_EQ(jbox_get_varname(b), gensym("slider[1]"));
    // Linking a box whose long name is set: the scripting name wins while it has one.
    object_attr_setsym(unnamed, gensym("_parameter_longname"), gensym("level"));
    // The long name "level" set just before is overwritten by "slider[1]", the scripting name the
    // box received when it was enabled.
    object_attr_setlong(unnamed, gensym("_parameter_linknames"), 1);
    EXPECT_EQ(record_of(unnamed)->parameter_longname, gensym("slider[1]"));
}

TEST_F(AttrParam, PathsThroughSubpatchers)
{
    // One box lies at the top and one inside a subpatcher, to give a path of one part and a path
    // of two.
    object *p = from_text(R"({"patcher":{"boxes":[)" + box("obj-1", "ptest") + R"(,{"box":{"id":"obj-3",
        "vorlclass":"newobj","text":"p inner","patching_rect":[10,10,60,20],"patcher":{"boxes":[)" +
                          box("obj-12", "ptest") + "]}}}]}}");
    const struct {
        std::initializer_list<const char *> ids;
        const char *path;
    } cases[] = {{{"obj-1"}, "obj-1"}, {{"obj-3", "obj-12"}, "obj-3::obj-12"}};
    for (const auto &c : cases) {
        object *x = object_of(p, c.ids);
        ASSERT_NE(x, nullptr) << c.path;
        enable(x);
        // The path lists the box ids from the outside in, joined by "::".
        EXPECT_EQ(object_attr_getsym(valueof(x), gensym("parameter_path")), gensym(c.path));
    }
    object *inner = object_of(p, {"obj-3", "obj-12"});
    t_jbox *holder = jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(p), gensym("obj-3"));
    // The id is kept because the holder gets it back at the end; the patcher should not be left
    // with a box that cannot be found.
    symbol *id = holder->id;
    holder->id = _common_symbols->s_empty;
    // When an outer box has no usable id, its part is left out: "obj-3::obj-12" shrinks to
    // "obj-12", and an error is posted.
    EXPECT_EQ(object_attr_getsym(valueof(inner), gensym("parameter_path")), gensym("obj-12"));
    EXPECT_TRUE(vorl::test::was_posted("error constructing path for parameter object"));
    holder->id = id;
}

TEST_F(AttrParam, AnInitialValueSwitchesInitialEnable)
{
    object *p = from_text(R"({"patcher":{"boxes":[)" + box("obj-1", "ptest") + "]}}");
    object *x = object_of(p, {"obj-1"});
    enable(x);
    _param_object *r = record_of(x);
    atom five;
    atom_setlong(&five, 5);
    // The test never sets the flag itself; storing one value has to switch it on.
    object_attr_setvalueof(x, gensym("_parameter_initial"), 1, &five);
    EXPECT_EQ(r->parameter_initial_enable, 1);
    // Zero values mean no initial value: the flag goes off and the stored value is released to
    // null, so the two stay in step.
    object_attr_setvalueof(x, gensym("_parameter_initial"), 0, nullptr);
    EXPECT_EQ(r->parameter_initial_enable, 0);
    EXPECT_EQ(r->initial_value, nullptr);
}

TEST_F(AttrParam, ALoadedBoxSavesOnlyItsChangedPropertiesAndLoadsThemAgain)
{
    // Parameter mode and the properties come from two places in the box, saved_object_attributes
    // and saved_attribute_attributes, and both have to be read for the record to be right.
    const std::string text = R"({"patcher":{"boxes":[)" +
                             box("obj-1", "ptest",
                                 R"(,"saved_object_attributes":{"parameter_enable":1},)"
                                 R"("saved_attribute_attributes":{"valueof":{"parameter_longname":"cutoff",)"
                                 R"("parameter_type":0,"parameter_mmax":10.0,"parameter_steps":4}})") +
                             "]}}";
    object *p = from_text(text);
    object *x = object_of(p, {"obj-1"});
    ASSERT_NE(x, nullptr);
    _param_object *r = record_of(x);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->enabled, 1);
    EXPECT_EQ(r->parameter_longname, gensym("cutoff"));
    EXPECT_EQ(r->parameter_mmax, 10);
    EXPECT_EQ(r->parameter_steps, 4);
    const std::string first = saved(p);
    // The search includes the opening quote and the underscore, so the plain "parameter_" names,
    // which are expected, do not match.
    EXPECT_EQ(first.find("\"_parameter_"), std::string::npos);
    EXPECT_NE(first.find("\"parameter_enable\""), std::string::npos);
    // Looks at the first box of the saved patcher, then at its "valueof" part, where the plain
    // names are kept.
    _dictionary *boxd = dictionary_at(entries(dictionary_at(parsed(first), "patcher"), "boxes", "box")[0],
                                      "saved_attribute_attributes");
    ASSERT_NE(boxd, nullptr);
    _dictionary *properties = dictionary_at(boxd, "valueof");
    ASSERT_NE(properties, nullptr);
    long count = 0;
    symbol **keys = nullptr;
    // The keys are an array made for the caller; it goes back through dictionary_freekeys with the
    // same dictionary and count.
    dictionary_getkeys(properties, &count, &keys);
    // A set makes the comparison independent of the order in which the properties were written.
    std::set<std::string> names;
    for (long i = 0; i < count; ++i)
        names.insert(keys[i]->name);
    dictionary_freekeys(properties, count, keys);
    // The modulation mode has no default to leave out; the short name is the long name the box
    // registered under; no twin is ever saved.
    EXPECT_EQ(names, (std::set<std::string>{"parameter_longname", "parameter_mmax", "parameter_modmode",
                                            "parameter_shortname", "parameter_steps", "parameter_type"}));
    // A second round trip shows that nothing is lost or added: saving the reloaded patcher must
    // give a document equal to the first.
    object *again = from_text(first);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(comparable_document(parsed(saved(again)), false), comparable_document(parsed(first), false));
}

}  // namespace
