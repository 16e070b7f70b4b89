// The text field of a box: made with its box as owner and the settings' defaults, its buffer growing to
// the text it is given (and refusing what it cannot keep), the notices a change brings once the field is
// ready, the measured layout of its text (line breaks at its edges, wrapping, the cache, one em at the
// least), the box fitted to it, the text a view shows and what the field saves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kernel/base/method_cast.h"
#include "kernel/object/object_test_support.h"
#include "patcher/boxes/jbox.h"
#include "patcher/boxes/jbox_textfield.h"
#include "patcher/jpatcher_class.h"
#include "support/patcher/self_box.h"
#include "views/support/canvas_fixture.h"
#include "views/textfield/interface_textfield_impl.h"
#include "views/textfield/textfield.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

// The t_jbox is the first member, so the address of the object is also the address of its t_jbox.
// The casts in BoxInPatcher rely on this layout.
struct field_box {
    t_jbox box;
};

// The class is looked up by name at each creation, so field_up must have registered it before.
// BOXF_TEXTFIELD is the same flag that field_up passes to jbox_initclass, which keeps the class
// and its instances in agreement about having a text field.
void *field_box_new(symbol *, long argc, atom *argv)
{
    return vorl::test::new_self_box<field_box>(class_getifloaded(_common_symbols->s_box, gensym("fieldbox")),
                                               BOXF_TEXTFIELD, argc, argv);
}

void field_box_free(field_box *x) { jbox_free(&x->box); }

// One counter for all boxes of this file. Nothing but a test sets it back, so a test that counts
// notices has to zero it first.
int g_textchanges = 0;

void field_box_textchanged(field_box *) { ++g_textchanges; }

// Every test runs this before it makes an object. The box class is registered once per process,
// because a static local runs its initialiser on the first call only; the object system and the
// text field interface are set up on every call, since ~BoxInPatcher takes the interface away
// again.
void field_up()
{
    vorl::test::objects_up();
    static const bool made = [] {
        jpatcher_initclass();
        textfield_initclass();
        vorlclass *c = class_new("fieldbox", vorl::as_method(field_box_new), vorl::as_method(field_box_free),
                                 sizeof(field_box), nullptr, AT_VARARGS, 0);
        jbox_initclass(c, BOXF_TEXTFIELD);
        // This is how a notice becomes visible to a test: the field's owner is sent "textchanged",
        // and the method raises g_textchanges by one.
        class_addmethod(c, vorl::as_method(field_box_textchanged), "textchanged", 0);
        class_register(_common_symbols->s_box, c);
        return true;
    }();
    (void)made;
    set_textfield_interface(&vorl::views::textfield_interface());
}

// The cast checks nothing, so it is used only on objects made as a text field. A null stays null
// and is left to the test's assertion.
_textfield *as_field(object *x) { return reinterpret_cast<_textfield *>(x); }

TEST(Textfield, StartsWithItsDefaultsAndNeedsAnOwner)
{
    field_up();
    // A plain dictionary is enough as owner here, so a field can be made without a box or a
    // patcher.
    object *owner = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    atom a;
    atom_setobj(&a, owner);
    object *field = object_new_typed(_common_symbols->s_nobox, gensym("textfield"), 1, &a);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(object_attr_getobj(field, gensym("owner")), owner);
    const struct {
        const char *name;
        long value;
    } defaults[] = {{"ready", 0},       {"editonclick", 1},  {"selectallonedit", 1}, {"wordwrap", 1},
                    {"wantsreturn", 1}, {"wantstab", 0},     {"visible", 1},         {"justification", 1},
                    {"autoscroll", 0},  {"readonly", 0},     {"isediting", 0},       {"editwhenunlocked", 0}};
    for (const auto &d : defaults)
        EXPECT_EQ(object_attr_getlong(field, gensym(d.name)), d.value) << d.name;
    // Values 0 and 2 are the ones that narrow the text: with a box width of 50 the layout wraps at
    // 50 - 4 - 4 = 42, as a layout test below checks.
    double margins[4] = {};
    EXPECT_EQ(object_attr_getdouble_array(field, gensym("textmargins"), 4, margins), 4);
    EXPECT_EQ(margins[0], 4);
    EXPECT_EQ(margins[1], 3);
    EXPECT_EQ(margins[2], 4);
    EXPECT_EQ(margins[3], 3);
    EXPECT_STREQ(textfield_getptr(as_field(field)), "") << "never null";
    // The field only refers to its owner. Freeing the field leaves the owner alive, and the test
    // that made it frees it afterwards.
    object_free(field);
    object_free(owner);

    // An integer atom in the owner's place makes the creation fail with null, so there is no
    // second field to free.
    atom number;
    atom_setlong(&number, 3);
    EXPECT_EQ(object_new_typed(_common_symbols->s_nobox, gensym("textfield"), 1, &number), nullptr) << "no owner";
}

TEST(Textfield, TakesTheTextOfTheDictionaryItIsMadeWith)
{
    field_up();
    object *owner = static_cast<object *>(object_new(_common_symbols->s_nobox, gensym("dictionary")));
    _dictionary *d = dictionary_new();
    dictionary_appendstring(d, gensym("text"), "int 7");
    // The order of the arguments counts: the owner comes first, the dictionary with the text
    // second.
    atom args[2];
    atom_setobj(args, owner);
    atom_setobj(args + 1, d);
    auto *field = static_cast<object *>(object_new_typed(_common_symbols->s_nobox, gensym("textfield"), 2, args));
    ASSERT_NE(field, nullptr);
    EXPECT_STREQ(textfield_getptr(as_field(field)), "int 7");
    // A new, empty dictionary, so a "text" entry found in it can only have been written by the
    // field and not be left from the one it was made with.
    _dictionary *saved = dictionary_new();
    textfield_appendtodictionary(as_field(field), saved);
    const char *text = nullptr;
    EXPECT_EQ(dictionary_getstring(saved, gensym("text"), &text), 0);
    EXPECT_STREQ(text, "int 7");
    object_free(saved);
    object_free(field);
    object_free(d);
    object_free(owner);
}

// A box with a text field in a new patcher; both are freed when this goes.
struct BoxInPatcher {
    // The patcher has to exist before the box, which takes it as its creation argument, and
    // field_up has to register both classes before either is made.
    BoxInPatcher()
    {
        field_up();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        atom a;
        atom_setobj(&a, patcher);
        box = reinterpret_cast<field_box *>(object_new_typed(_common_symbols->s_box, gensym("fieldbox"), 1, &a));
    }
    ~BoxInPatcher()
    {
        // The box goes before the patcher that holds it, and the interface is cleared last because
        // freeing the box frees its text field too. If the box could not be made there is only the
        // patcher to free.
        if (box)
            object_free(box);
        object_free(patcher);
        set_textfield_interface(nullptr);
    }
    _textfield *field() const { return as_field(box->box.textfield); }
    object *patcher = nullptr;
    field_box *box = nullptr;
};

TEST(Textfield, ABoxWithATextFieldMakesItReadiesItAndFreesIt)
{
    {
        // The inner scope ends the life of box and patcher before the instance count is read; with
        // one shared scope the count would still include this box.
        BoxInPatcher made;
        field_box *box = made.box;
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->box.textfield, nullptr);
        EXPECT_TRUE(textfield_is(box->box.textfield));
        EXPECT_EQ(object_attr_getobj(box->box.textfield, gensym("owner")), &box->box.b_ob);
        EXPECT_EQ(object_attr_getlong(box->box.textfield, gensym("ready")), 1);
    }
    EXPECT_EQ(vorl::patcher::box_instances(), 0);
}

TEST(Textfield, TheBufferGrowsToExactlyTheTextItMustHoldAndKeepsItsRoom)
{
    BoxInPatcher made;
    _textfield *x = made.field();
    ASSERT_NE(x, nullptr);
    char *text = nullptr;
    long capacity = 0;
    // The capacity counts characters without the terminating zero, so a capacity of 31 goes with a
    // block of 32 bytes.
    ASSERT_EQ(textfield_gettextptr(x, &text, &capacity), 0);
    EXPECT_EQ(capacity, 31);
    EXPECT_EQ(sysmem_ptrsize(text), 32u);

    const std::string forty(40, 'a');
    // Each step works on what the step before left, so the rows cannot be reordered. "int 3" plus
    // " 4" is 7 characters and fits the 40 already there; 40 + 3 joined characters need 43, and
    // two more in front need 45.
    const struct {
        const char *name;
        long (*change)(_textfield *, const char *);
        std::string with;
        std::string after;
        long capacity;
    } steps[] = {
        {"40 characters take 41 bytes", textfield_settext, forty, forty, 40},
        {"a shorter text keeps the room", textfield_settext, "int 3", "int 3", 40},
        {"appending within the room", textfield_appendtext, " 4", "int 3 4", 40},
        {"a text of the room's size", textfield_settext, forty, forty, 40},
        {"appending grows to the joined length", textfield_appendtext, "bcd", forty + "bcd", 43},
        {"prepending too", textfield_prependtext, "zz", "zz" + forty + "bcd", 45},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(s.change(x, s.with.c_str()), 0);
        // The pointer is fetched again after each change, because a buffer that grows may move and
        // leave the earlier pointer invalid.
        ASSERT_EQ(textfield_gettextptr(x, &text, &capacity), 0);
        // One side is a std::string, so this compares the characters and not the addresses.
        EXPECT_EQ(text, s.after);
        EXPECT_EQ(capacity, s.capacity);
        EXPECT_EQ(sysmem_ptrsize(text), static_cast<size_t>(s.capacity + 1));
        EXPECT_STREQ(interface_textfield_gettext(&x->ob), s.after.c_str()) << "what the boxes read";
    }
}

TEST(Textfield, RefusesNullsAndTextsPastOneMebibyteKeepingItsText)
{
    BoxInPatcher made;
    _textfield *x = made.field();
    ASSERT_EQ(textfield_settext(x, "int 3"), 0);
    char *text = nullptr;
    // The longest text the field accepts; one more character in `past` is the smallest text it has
    // to refuse.
    const std::string most(static_cast<size_t>(vorl::views::kTextfieldMaxText), 'b');
    const std::string past = most + "c";
    // The calls run while the table is being filled, from top to bottom, so all six refusals have
    // happened before the loop looks at the first answer. The append is refused for the joined
    // length: the 5 characters of "int 3" plus a text of the full limit.
    const struct {
        const char *name;
        long answer;
    } cases[] = {
        {"a null field", textfield_settext(nullptr, "x")},
        {"a null text", textfield_settext(x, nullptr)},
        {"a null text appended", textfield_appendtext(x, nullptr)},
        {"no out pointer", textfield_gettextptr(x, nullptr, nullptr)},
        {"past 1 MiB", textfield_settext(x, past.c_str())},
        {"appended past 1 MiB", textfield_appendtext(x, most.c_str())},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.answer, -1) << c.name;
    EXPECT_STREQ(textfield_getptr(x), "int 3") << "the old text stays";
    EXPECT_EQ(textfield_settext(x, most.c_str()), 0) << "1 MiB itself is kept";
    // The capacity pointer may be null when the caller wants the text alone. Both pointers null is
    // the case refused above.
    ASSERT_EQ(textfield_gettextptr(x, &text, nullptr), 0);
    EXPECT_EQ(std::strlen(text), most.size());
}

TEST(Textfield, TheSameTextNotifiesNobodyAndAnUnreadyFieldNeitherRefitsNorNotifies)
{
    BoxInPatcher made;
    _textfield *x = made.field();
    object_attr_setlong(&x->ob, gensym("editwhenunlocked"), 1);
    // At 40 wide the 32 characters set further down cannot stay on one line, so a refit has to
    // show as a greater height.
    jbox_setrect(&made.box->box, _common_symbols->s_patching_rect, 10, 10, 40, 20);
    // Zeroed after the set-up, so that neither earlier tests nor the making of this box count.
    g_textchanges = 0;
    ASSERT_EQ(textfield_settext(x, "int 3"), 0);
    EXPECT_EQ(g_textchanges, 1);
    ASSERT_EQ(textfield_settext(x, "int 3"), 0);
    EXPECT_EQ(g_textchanges, 1) << "the same text again";

    x->ready = 0;
    // A copy and not a reference: the box's own rectangle changes later in the test and is
    // compared with this one.
    const t_rect before = made.box->box.patching_rect;
    // The answer is 0 because the text itself is taken. Being unready holds back only the notice
    // and the refit.
    ASSERT_EQ(textfield_settext(x, "ab cd ef gh ij kl mn op qr st uv"), 0);
    EXPECT_EQ(g_textchanges, 1) << "not ready";
    EXPECT_EQ(made.box->box.patching_rect.height, before.height) << "not refitted";

    x->ready = 1;
    // Delivers what was held back: the text is already in the field, so the count goes from 1 to 2
    // and the box is fitted without another settext.
    textfield_notifytextchanged(x);
    EXPECT_EQ(g_textchanges, 2);
    EXPECT_GT(made.box->box.patching_rect.height, before.height) << "ready, the height follows the text";
    EXPECT_EQ(made.box->box.patching_rect.width, before.width) << "the width stays while not edited";
}

// The layout of a "+ 1" box's text field, with the toolkit's fonts.
class TextfieldLayout : public vorl::test::Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        open({{100, 50, 60, 20}}, 400, 300);
        x = as_field(jbox_get_textfield(reinterpret_cast<t_jbox *>(box(0))));
        ASSERT_NE(x, nullptr);
    }
    struct measured {
        double width = 0.0, height = 0.0, emwidth = 0.0, emheight = 0.0;
        long lines = 0;
    };
    // Width and height go in as the size to lay out for and come back as the measured size. The
    // result's width is therefore not the argument, which is why the tests compare it with other
    // measurements.
    measured measure(const char *text, double width, long blanks = 1)
    {
        textfield_settext(x, text);
        measured m;
        m.width = width;
        m.height = 20;
        textfield_getlayoutinfo(x, blanks, &m.width, &m.height, &m.lines, &m.emwidth, &m.emheight);
        return m;
    }
    // The font is made for the caller, who has to destroy it; the extents are a copy and stay
    // valid afterwards.
    double lineHeight()
    {
        t_jfont *font = textfield_createfont(x);
        t_jgraphics_font_extents e{};
        jfont_extents(font, &e);
        jfont_destroy(font);
        return e.height;
    }
    _textfield *x = nullptr;
};

TEST_F(TextfieldLayout, EachLineBreakAtTheEdgesAddsOneLineHeight)
{
    const double line = lineHeight();
    ASSERT_GT(line, 0);
    const double plain = measure("abc", 400).height;
    const double empty = measure("", 400).height;
    // A carriage return and a line feed count as one break each, so "\r\nabc" expects plain + 2 *
    // line, the same as a break on both sides of "abc". Texts of breaks alone start from the
    // height of the empty text.
    const struct {
        const char *text;
        double base;
        int breaks;
    } cases[] = {
        {"\nabc", plain, 1}, {"abc\n", plain, 1}, {"\nabc\n", plain, 2}, {"\r\nabc", plain, 2},
        {"\n", empty, 1},    {"\n\n", empty, 2},
    };
    for (const auto &c : cases) {
        const measured m = measure(c.text, 400);
        EXPECT_NEAR(m.height, c.base + c.breaks * line, 1.0) << std::string(c.text);
    }
}

TEST_F(TextfieldLayout, WithoutWordwrapTheTextIsMeasuredOnOneLine)
{
    const char *text = "alpha beta gamma delta";
    const measured wrapped = measure(text, 50);
    EXPECT_GT(wrapped.lines, 1);
    EXPECT_EQ(x->layout.wrap, 50 - 4 - 4) << "the box width less the margins";
    object_attr_setlong(&x->ob, gensym("wordwrap"), 0);
    // Same text and same width as before, yet the wrap width goes from 42 to 1e9, which no text
    // here reaches. The earlier answer must not be reused once word wrap is off.
    const measured unwrapped = measure(text, 50);
    EXPECT_EQ(unwrapped.lines, 1);
    EXPECT_EQ(x->layout.wrap, 1e9);
    EXPECT_GT(unwrapped.width, wrapped.width);
}

TEST_F(TextfieldLayout, TheSameFontFlagAndWidthAreAnsweredFromTheCache)
{
    // Fills the cache for width 100 with the blanks flag set; the first two rows below ask for
    // exactly that again.
    measure("int 3", 100);
    // Marked, so that an answer from the cache shows.
    x->layout.width = -7;
    double width = 100, height = 20;
    // The order matters. Flag 5 counts as 1, since only zero or nonzero is told apart, and the
    // mark survives; flag 0 forces a new measurement, which overwrites the mark and leaves the
    // cache holding flag 0 at width 100.
    const struct {
        const char *name;
        long blanks;
        double width;
        bool cached;
    } cases[] = {
        {"the same query", 1, 100, true},
        {"another blanks flag of the same meaning", 5, 100, true},
        {"the other flag", 0, 100, false},
    };
    for (const auto &c : cases) {
        // The call writes its answer into this variable, so the queried width is put back before
        // each round.
        width = c.width;
        textfield_getlayoutinfo(x, c.blanks, &width, &height, nullptr, nullptr, nullptr);
        EXPECT_EQ(width == -7, c.cached) << c.name;
    }
    x->layout.width = -7;
    width = 120;
    textfield_getlayoutinfo(x, 0, &width, &height, nullptr, nullptr, nullptr);
    EXPECT_NE(width, -7) << "another width";
    // The cache now holds flag 0 at width 120, so the query below would match it and return -7. It
    // does not, because textfield_getptr drops the cached layout.
    x->layout.width = -7;
    textfield_getptr(x);
    width = 120;
    textfield_getlayoutinfo(x, 0, &width, &height, nullptr, nullptr, nullptr);
    EXPECT_NE(width, -7) << "the text was handed out";
}

TEST_F(TextfieldLayout, AnEmptyBoxKeepsOneEmAndAFixedWidthOnlyTheHeightFollows)
{
    const measured em = measure("", 0);
    // The 8 is the left and right margin, 4 each, around one em.
    EXPECT_GE(em.emwidth, x->emsize[0] + 8);
    ASSERT_EQ(textfield_sizeboxtofittext(x, _common_symbols->s_patching_rect, 0, 0), 0);
    t_rect r{};
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &r);
    EXPECT_EQ(r.width, em.emwidth);
    EXPECT_EQ(r.height, em.emheight);

    textfield_settext(x, "alpha beta gamma delta");
    // Set after the text, because a ready field refits its box when its text changes; in the other
    // order the width of 60 could be gone before the fitting under test.
    jbox_setrect(reinterpret_cast<t_jbox *>(box(0)), _common_symbols->s_patching_rect, r.x, r.y, 60, 20);
    // Giving 60 for both limits fixes the width, so the wrapped lines can only add height.
    ASSERT_EQ(textfield_sizeboxtofittext(x, _common_symbols->s_patching_rect, 60, 60), 0);
    jbox_get_patching_rect(reinterpret_cast<t_jbox *>(box(0)), &r);
    const measured at60 = measure("alpha beta gamma delta", 60);
    EXPECT_EQ(r.width, 60);
    EXPECT_EQ(r.height, at60.height);
    EXPECT_GT(at60.lines, 1);
}

TEST_F(TextfieldLayout, AnUnlockedViewShowsTheFrozenTextALockedViewTheFieldsOwn)
{
    t_jbox *b = reinterpret_cast<t_jbox *>(box(0));
    textfield_settext(x, "+ 1");
    // The frozen text is held by an object answering "getptr": another text field will do.
    atom owner;
    atom_setobj(&owner, b);
    object *frozen = object_new_typed(_common_symbols->s_nobox, gensym("textfield"), 1, &owner);
    ASSERT_NE(frozen, nullptr);
    textfield_settext(as_field(frozen), "+ 1 frozen at save");
    atom a;
    atom_setobj(&a, frozen);
    // The attribute is added to this one box and not to its class, so other boxes have no frozen
    // text.
    ASSERT_EQ(object_addattr_atoms(b, "frozen_text", _common_symbols->s_object, 0, 1, &a), 0);
    setViewAttr("locked", 0);
    EXPECT_STREQ(textfield_getptr_forview(x, view), "+ 1 frozen at save");
    EXPECT_STREQ(textfield_getptr_forview(x, nullptr), "+ 1") << "no view";
    setViewAttr("locked", 1);
    EXPECT_STREQ(textfield_getptr_forview(x, view), "+ 1");
    // The attribute is emptied before the frozen field is freed; otherwise the box would go on
    // pointing at a freed object.
    atom none;
    atom_setobj(&none, nullptr);
    object_attr_setvalueof(b, _common_symbols->s_frozen_text, 1, &none);
    object_free(frozen);
}

}  // namespace
