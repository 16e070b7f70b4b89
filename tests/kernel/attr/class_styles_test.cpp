// What registering a box class learns from its attributes' "style": the style attributes, the
// attribute that names the class's file, and the colour attributes given dynamic colours.
#include "kernel/attr/attr_fixture.h"

#include "support/kernel/core_double.h"

namespace vorl::test {
namespace {

// The style is given after the attribute joins the class, which works because styles are looked at
// on registration. Call this before class_register(). The returned pointer is borrowed from the
// class.
void *styled(vorlclass *c, const char *name, const char *style)
{
    void *attr = attribute_new(name, _common_symbols->s_long, 0, nullptr, nullptr);
    class_addattr(c, static_cast<object *>(attr));
    give_property(attr, "style", _common_symbols->s_symbol, make_atoms({S(style)}));
    return attr;
}

// True only if the class has a "stylenames" table with the value 1 for the name. A class without
// the table gives false as well.
bool marked_style(vorlclass *c, const char *name)
{
    auto *names = static_cast<_hashtab *>(class_extra_lookup(c, gensym("stylenames")));
    long value = 0;
    return names && hashtab_lookuplong(names, gensym(name), &value) == 0 && value == 1;
}

class ClassStyles : public AttrTest {
protected:
    // The inherited names and the recorded colour inits live in the shared core double; clearing
    // them keeps one test's settings out of the next.
    void TearDown() override { core_double().clear(); }
};

TEST_F(ClassStyles, StyleAttributesAndColoursOfABoxClass)
{
    vorlclass *c = class_new("styled_box", nullptr, nullptr, sizeof(Owner), nullptr, 0);
    class_obexoffset_set(c, offsetof(Owner, obex));
    // "fontname" meets both conditions for a mark. "style" is inherited but excluded by its name,
    // and "plain" has a style but is missing from the inherited names.
    styled(c, "fontname", "font");
    styled(c, "style", "text");
    styled(c, "plain", "text");
    void *bgcolor = styled(c, "bgcolor", "rgba");
    void *textcolor = styled(c, "textcolor", "rgba");
    // Both aliased colours are needed: this one also has a default that must be taken away, while
    // "bordercolor" has none and must not be given one.
    give_property(textcolor, "alias", _common_symbols->s_symbol, make_atoms({S("color")}));
    give_property(textcolor, "dynamiccolor_default", _common_symbols->s_symbol, make_atoms({S("textfg")}));
    void *bordercolor = styled(c, "bordercolor", "rgba");
    give_property(bordercolor, "alias", _common_symbols->s_symbol, make_atoms({S("color")}));
    // This must precede class_register(), which is where the inherited names are compared with the
    // attributes.
    core_double().set_inherited({gensym("fontname"), gensym("style")});

    ASSERT_EQ(class_register(_common_symbols->s_box, c), 0);

    EXPECT_TRUE(marked_style(c, "fontname"));
    EXPECT_FALSE(marked_style(c, "style"));  // the style itself is never one of them
    EXPECT_FALSE(marked_style(c, "plain"));
    // A colour without alias follows a theme colour; an aliased one that had one loses it; an aliased
    // one without keeps none.
    EXPECT_NE(object_attr_get(bgcolor, gensym("dynamiccolor_default")), nullptr);
    EXPECT_EQ(object_attr_get(textcolor, gensym("dynamiccolor_default")), nullptr);
    EXPECT_EQ(object_attr_get(bordercolor, gensym("dynamiccolor_default")), nullptr);
    const auto inits = core_double().dynamiccolor_inits();
    // Three attributes have the style "rgba", but just the one without an alias is initialised.
    ASSERT_EQ(inits.size(), 1u);
    EXPECT_EQ(inits[0].first, c);
    EXPECT_STREQ(inits[0].second->name, "bgcolor");
    // None of the styles used here ends in "file", so the class gets no such entry.
    EXPECT_EQ(class_extra_lookup(c, gensym("file")), nullptr);
}

TEST_F(ClassStyles, TheAttributeWhoseStyleEndsInFileNamesTheFile)
{
    vorlclass *c = class_new("filed_box", nullptr, nullptr, sizeof(Owner), nullptr, 0);
    class_obexoffset_set(c, offsetof(Owner, obex));
    // "filefolder" contains "file" at its start. Being added first, it would be picked if the
    // match were not on the end of the style.
    styled(c, "folder", "filefolder");
    styled(c, "source", "file");
    ASSERT_EQ(class_register(_common_symbols->s_box, c), 0);
    // The entry holds the name of the attribute, "source", not its style.
    EXPECT_EQ(class_extra_lookup(c, gensym("file")), gensym("source"));
}

TEST_F(ClassStyles, OtherNamespacesAreNotLookedAt)
{
    vorlclass *c = class_new("styled_nobox", nullptr, nullptr, sizeof(Owner), nullptr, 0);
    class_obexoffset_set(c, offsetof(Owner, obex));
    styled(c, "fontname", "font");
    styled(c, "source", "file");
    // Everything else matches the box tests, so the namespace alone explains why nothing is
    // recorded.
    core_double().set_inherited({gensym("fontname")});
    ASSERT_EQ(class_register(_common_symbols->s_nobox, c), 0);
    EXPECT_FALSE(marked_style(c, "fontname"));
    EXPECT_EQ(class_extra_lookup(c, gensym("file")), nullptr);
}

}  // namespace
}  // namespace vorl::test
