// What a parameter lets the user edit and see for its type, on real boxes in parameter mode: the
// properties of "valueof" and their twins on the box disabled together, the enabled items of the
// modulation-mode, visibility and unit-style menus, an int parameter's modulation becoming absolute,
// visibility answered for blob and file values, what the inspector shows of a record (nothing for the
// placeholder a replaced box leaves), and a range a class reports when the attribute it watches changes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../support/hub_fixture.h"
#include "parameters/record/param_object.h"
#include "patcher/controller/jpatchercontroller.h"
#include "patcher/editing/jpatchercontroller_newobjects.h"
#include "patcher/model/jpatcher.h"
#include "vorl/jpatcher_edits.h"
#include "vorl/jpatcher_api.h"
#include "vorl/notify.h"
#include "vorl/atomprint.h"
#include "vorl/attribute.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

using vorl::test::HubFixture;

class ShownProperties : public HubFixture {
protected:
    void SetUp() override
    {
        HubFixture::SetUp();
        patcher = patcher_of(param_box("a", "Cutoff"));
        owner = object_of(patcher, "a");
        r = record(patcher, "a");
        ASSERT_NE(r, nullptr);
        valueof = param_object_get_valueof(r);
        ASSERT_NE(valueof, nullptr);
    }

    object *patcher = nullptr;
    object *owner = nullptr;
    _param_object *r = nullptr;
    object *valueof = nullptr;

    void set(const char *name, long value) { object_attr_setlong(r, gensym(name), value); }
    // The enabled items of a menu as "1 0 ...", on "valueof" and on the box's twin.
    static std::string items(object *x, const std::string &name)
    {
        long ac = 0;
        atom *av = nullptr;
        std::string text;
        if (object_attr_getenumenabled(x, gensym(name.c_str()), &ac, &av) == 0)
            for (long i = 0; i < ac; ++i)
                text += (i ? " " : "") + std::to_string(atom_getlong(&av[i]));
        sysmem_freeptr(av);
        return text;
    }
    // Whether the property is disabled on "valueof", and whether its twin is on the box; the two must agree.
    bool disabled(const std::string &name)
    {
        const bool on_valueof = object_attr_getdisabled(valueof, gensym(name.c_str())) != 0;
        symbol *twin = gensym(("_" + name).c_str());
        if (object_attr_get(owner, twin))
            EXPECT_EQ(on_valueof, object_attr_getdisabled(owner, twin) != 0) << name;
        return on_valueof;
    }

};

TEST_F(ShownProperties, TheTypeDisablesWhatItLeavesWithoutMeaning)
{
    const struct {
        long type;
        bool range, units, modmode, modrange, icons;  // disabled
    } cases[] = {
        {1, false, false, false, true, true},  // int without modulation: no range
        {0, false, false, false, true, true},
        {2, false, true, true, true, false},   // enum: native style, no units; icons
        {3, true, true, true, true, true},
        {4, true, true, true, true, true},
        {0, false, false, false, true, true},
    };
    set("parameter_modmode", 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        set("parameter_type", c.type);
        for (const char *name : {"parameter_range", "parameter_exponent", "parameter_steps", "parameter_speedlim",
                                 "parameter_defer", "parameter_unitstyle", "parameter_info"})
            EXPECT_EQ(disabled(name), c.range) << name;
        EXPECT_EQ(disabled("parameter_units"), c.units);
        EXPECT_EQ(disabled("parameter_modmode"), c.modmode);
        EXPECT_EQ(disabled("parameter_modrange"), c.modrange);
        EXPECT_EQ(disabled("parameter_enum_icons"), c.icons);
        if (object_attr_get(owner, gensym("parameter_mappable")))
            EXPECT_EQ(object_attr_getdisabled(owner, gensym("parameter_mappable")) != 0, c.type > 2);
    }
}

TEST_F(ShownProperties, TheTypeEnablesTheItemsOfThreeMenus)
{
    const struct {
        long type;
        const char *modmode, *invisible, *unitstyle;
    } cases[] = {
        {0, "1 1 1 1 1", "1 1 1", "1 1 1 1 1 1 1 1 1 1 1"},
        {2, "1 0 0 0 0", "1 1 1", "0 0 0 0 0 0 0 0 0 1 1"},
        {3, "0 0 0 0 0", "0 1 1", "0 0 0 0 0 0 0 0 0 0 1"},
        {4, "0 0 0 0 0", "0 1 1", "0 0 0 0 0 0 0 0 0 0 1"},
        {1, "1 0 0 0 1", "1 1 1", "1 1 1 1 1 1 1 1 1 1 1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        set("parameter_type", c.type);
        for (const char *name : {"parameter_modmode", "parameter_invisible", "parameter_unitstyle"}) {
            const char *expected = name == std::string("parameter_modmode")    ? c.modmode
                                   : name == std::string("parameter_invisible") ? c.invisible
                                                                                : c.unitstyle;
            EXPECT_EQ(items(valueof, name), expected) << name;
            EXPECT_EQ(items(owner, std::string("_") + name), expected) << "twin of " << name;
        }
    }
}

TEST_F(ShownProperties, ModulationAndUnitsFollowTheirOwnSetters)
{
    // A float in bipolar mode becoming an int is absolute, and its modulation range is then editable.
    set("parameter_modmode", 2);
    set("parameter_type", 1);
    EXPECT_EQ(r->parameter_modmode, 4);
    EXPECT_FALSE(disabled("parameter_modrange"));
    set("parameter_type", 0);
    set("parameter_modmode", 1);
    EXPECT_TRUE(disabled("parameter_modrange")) << "only absolute modulation has a range";
    set("parameter_modmode", 4);
    EXPECT_FALSE(disabled("parameter_modrange"));

    // An enum has custom units only in the custom style.
    object_attr_setvalueof(r, gensym("parameter_enum"), 0, nullptr);
    set("parameter_type", 2);
    EXPECT_TRUE(disabled("parameter_units"));
    set("parameter_unitstyle", 4);  // stored as custom
    EXPECT_EQ(r->parameter_unitstyle, 9);
    EXPECT_FALSE(disabled("parameter_units"));
    set("parameter_unitstyle", 10);
    EXPECT_TRUE(disabled("parameter_units"));
}

TEST_F(ShownProperties, BlobAndFileValuesAreAlwaysStored)
{
    const struct {
        long before, type, answered;
    } cases[] = {
        {0, 3, 1}, {2, 3, 2}, {1, 4, 1}, {2, 0, 2}, {0, 1, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        set("parameter_type", 0);
        set("parameter_invisible", c.before);
        set("parameter_type", c.type);
        EXPECT_EQ(object_attr_getlong(r, gensym("parameter_invisible")), c.answered);
        // Back to a number, the parameter is automated again as it was.
        set("parameter_type", 0);
        EXPECT_EQ(object_attr_getlong(r, gensym("parameter_invisible")), c.before);
    }
    // Set on a blob, visibility is stored only or hidden.
    set("parameter_type", 3);
    set("parameter_invisible", 0);
    EXPECT_EQ(r->parameter_invisible, 1);
}

TEST_F(ShownProperties, TheInspectorShowsWhatTheTypeUses)
{
    const struct {
        long type;
        long unitstyle;
        const char *name;
        long shown;
    } cases[] = {
        {0, 10, "parameter_range", 1},          {0, 10, "parameter_modmode", 1},
        {0, 10, "parameter_units", 1},          {0, 10, "parameter_mapping_index", 0},
        {2, 10, "parameter_modmode", 0},        {2, 10, "parameter_units", 0},
        {2, 9, "parameter_units", 1},           {2, 10, "parameter_info", 1},
        {3, 10, "parameter_shortname", 1},      {3, 10, "parameter_invisible", 1},
        {3, 10, "parameter_range", 0},          {3, 10, "parameter_info", 0},
        {4, 10, "parameter_longname", 1},       {4, 10, "parameter_initial", 1},
        {4, 10, "parameter_shortname", 0},      {4, 10, "parameter_path", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " " + c.name);
        set("parameter_type", c.type);
        set("parameter_unitstyle", c.unitstyle);
        EXPECT_EQ(param_object_display_enabled(r, gensym(c.name)), c.shown);
    }
    set("parameter_type", 0);
    // A fixed type is not offered; a disabled property is not shown.
    for (const auto &[choice, shown] : {std::pair{1L, 1L}, {2L, 1L}, {0L, 0L}, {3L, 0L}}) {
        r->parameter_type_enable = static_cast<char>(choice);
        EXPECT_EQ(param_object_display_enabled(r, gensym("parameter_type")), shown) << choice;
    }
    object_attr_setdisabled(valueof, gensym("parameter_exponent"), 1);
    EXPECT_EQ(param_object_display_enabled(r, gensym("parameter_exponent")), 0);
    // A placeholder shows nothing.
    r->parameter_bogus = 2;
    EXPECT_EQ(param_object_display_enabled(r, gensym("parameter_longname")), 0);
    r->parameter_bogus = 0;
}

TEST_F(ShownProperties, AReplacedBoxsPlaceholderKeepsItsValueAndShowsNothing)
{
    object_attr_setfloat(owner, gensym("valueof"), 64);
    object *controller = jpatcher_get_controller(patcher);
    jpatchercontroller_begintransaction(controller, "replace");
    atom box;
    atom_setobj(&box, jpatcher_getboxfromid(reinterpret_cast<_jpatcher *>(patcher), gensym("a")));
    ASSERT_EQ(jpatchercontroller_removeobjects(controller, 1, &box), 0);
    jpatchercontroller_endtransaction(controller);
    _param_object *placeholder = registered(patcher, "Cutoff");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->parameter_bogus, 3);
    ASSERT_EQ(placeholder->bogus_value_count, 1);
    EXPECT_EQ(atom_getfloat(placeholder->bogus_value), 64);
    EXPECT_EQ(placeholder->bogus_boxpath, gensym("a"));
    for (const char *name : {"parameter_longname", "parameter_range", "parameter_vorlval", "parameter_type"})
        EXPECT_EQ(param_object_display_enabled(placeholder, gensym(name)), 0) << name;
}

TEST_F(ShownProperties, AClassThatWatchesAnAttributeForItsRangeReportsItWhenItChanges)
{
    // The box's class ties its range to "size": its hidden range attribute names it to watch.
    object_addattr_parse(owner, "##parameter_minmax##", gensym("atom"), 0, "2. 40.");
    object_attr_addattr_parse(owner, "##parameter_minmax##", "override_watch", gensym("symbol"), 0, "size");
    object_notify(owner, gensym("attr_modified"), object_attr_get(owner, gensym("size")));
    EXPECT_EQ(r->parameter_mmin, 2);
    EXPECT_EQ(r->parameter_mmax, 40);
    // Another attribute's change leaves the range alone.
    object_attr_setvalueof(owner, gensym("##parameter_minmax##"), 0, nullptr);
    object_addattr_parse(owner, "##parameter_minmax##", gensym("atom"), 0, "0. 10.");
    object_notify(owner, gensym("attr_modified"), object_attr_get(owner, gensym("min")));
    EXPECT_EQ(r->parameter_mmax, 40);
}

TEST_F(ShownProperties, VisibleAndAutomated)
{
    const struct {
        long type, index, invisible;
        long visible, automated;
    } cases[] = {
        {0, 0, 0, 1, 1}, {1, 3, 0, 1, 1}, {0, -1, 0, 1, 0}, {0, 0, 1, 1, 0}, {0, 0, 2, 0, 0}, {3, 0, 1, 1, 0},
    };
    for (const auto &c : cases) {
        set("parameter_type", c.type);
        r->parameter_index = c.index;
        set("parameter_invisible", c.invisible);
        EXPECT_EQ(param_object_is_visible(r), c.visible) << c.type << " " << c.index << " " << c.invisible;
        EXPECT_EQ(param_object_is_automated(r), c.automated) << c.type << " " << c.index << " " << c.invisible;
    }
}

}  // namespace
