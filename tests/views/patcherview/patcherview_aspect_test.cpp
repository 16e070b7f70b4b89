// A view's aspect commands size its window to the ratio at the window's height: "aspect_16:9" on a
// window 450 high gives 800 by 450, the same command again nothing, "aspect_none" forgets the ratio
// without resizing, and a ratio with a part of 0 (or a missing part) is refused.
#include <gtest/gtest.h>

#include <cstddef>

#include "kernel/base/method_cast.h"
#include "support/kernel/class_stand_in.h"
#include "views/patcherview/patcherview.h"
#include "views/patcherview/patcherview_aspect.h"
#include "views/support/canvas_fixture.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/symbol.h"

namespace {

using vorl::test::Canvas;

// A holder that is its own window, with the window's "size" and a count of the sizes set.
struct Holder {
    // Being the first field, it has the same address as the Holder, so a pointer to either can be
    // cast to the other.
    object ob;
    double size[2];
    long sized;
};

long holder_setsize(Holder *x, void *, long ac, atom *av)
{
    // Too few values leave both the size and the count as they were.
    if (ac < 2 || !av)
        return -1;
    x->size[0] = atom_getfloat(av);
    x->size[1] = atom_getfloat(av + 1);
    // The count rises even when the size set equals the old one, which lets a test tell a repeated
    // resize from none.
    ++x->sized;
    return 0;
}

vorlclass *holder_class()
{
    // Each test's SetUp asks for the class, but it is built only once.
    static vorlclass *const c = [] {
        vorlclass *made = class_new(
            "aspectholder", vorl::as_method(+[](symbol *, long, atom *) -> void * {
                // The unary plus needs a lambda without captures, so the class is looked up by
                // name. SetUp hands it to stand_in_class before the first holder is made.
                static vorlclass *const self = class_findbyname(_common_symbols->s_nobox, gensym("aspectholder"));
                auto *x = static_cast<Holder *>(object_alloc(self));
                x->size[0] = 300;
                x->size[1] = 450;
                return x;
            }),
            nullptr, sizeof(Holder), nullptr, AT_VARARGS, 0);
        class_addmethod(made, vorl::as_method(+[](Holder *x) { return &x->ob; }), "getwind", AT_DIRECT, 0);
        // Sizes set through the attribute go to holder_setsize and are counted; a direct write to
        // the field is not.
        class_addattr(made, static_cast<object *>(attr_offset_array_new(
                                "size", _common_symbols->s_float64, 2, 0, nullptr, vorl::as_method(holder_setsize),
                                0, static_cast<long>(offsetof(Holder, size)))));
        return made;
    }();
    return c;
}

class Aspect : public Canvas {
protected:
    void SetUp() override
    {
        Canvas::SetUp();
        // The class has to be in place before the view is created, because the view is given it by
        // name.
        ASSERT_EQ(vorl::test::stand_in_class(_common_symbols->s_nobox, holder_class()), VORL_ERR_NONE);
        open({{20, 20, 60, 22}}, 200, 100);
        atom args[2];
        atom_setobj(args, patcher);
        atom_setsym(args + 1, gensym("aspectholder"));
        held = reinterpret_cast<_patcherview *>(
            object_new_typed(_common_symbols->s_nobox, gensym("patcherview"), 2, args));
        ASSERT_NE(held, nullptr);
        window = reinterpret_cast<Holder *>(held->holder);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped before making the view. The view is freed ahead
        // of the base fixture's teardown, since it was made on that fixture's patcher.
        if (held)
            object_free(held);
        Canvas::TearDown();
    }
    void command(const char *name) { vorl::views::patcherview_aspect(held, gensym(name)); }

    _patcherview *held = nullptr;
    Holder *window = nullptr;
};

TEST_F(Aspect, SizesTheWindowToTheRatioAtItsHeight)
{
    // The height of 450 is kept and the width becomes 450 * 16 / 9 = 800.
    command("aspect_16:9");
    EXPECT_DOUBLE_EQ(window->size[0], 800);
    EXPECT_DOUBLE_EQ(window->size[1], 450);
    EXPECT_EQ(held->aspectwidth, 16);
    EXPECT_EQ(held->aspectheight, 9);
    // This write bypasses the setter. A second resize would put the width back to 800 and raise
    // the count to 2.
    window->size[0] = 500;
    command("aspect_16:9");
    EXPECT_EQ(window->sized, 1) << "the same command changes nothing";
    command("aspect_square");
    EXPECT_DOUBLE_EQ(window->size[0], 450);
    command("aspect_none");
    EXPECT_EQ(held->aspectwidth, 0);
    EXPECT_EQ(held->aspectheight, 0);
    EXPECT_EQ(window->sized, 2) << "forgetting the ratio resizes nothing";
}

TEST_F(Aspect, RatiosWithAPartOfZeroAreRefused)
{
    // An accepted ratio comes first, 450 * 4 / 3 = 600 wide, so that a refused command has
    // something it could wrongly change.
    command("aspect_4:3");
    for (const char *refused : {"aspect_16:0", "aspect_0:9", "aspect_16", "aspect_x:y"}) {
        command(refused);
        EXPECT_EQ(held->aspectcmd, gensym("aspect_4:3")) << refused;
        EXPECT_EQ(held->aspectwidth, 4) << refused;
        EXPECT_EQ(held->aspectheight, 3) << refused;
    }
    // The one resize counted is that of the 4:3 command.
    EXPECT_EQ(window->sized, 1);
    EXPECT_DOUBLE_EQ(window->size[0], 600);
}

}  // namespace
