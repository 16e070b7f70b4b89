// The check box of a one-item radio group: "set" shows a value and tells nobody, "int" shows it and tells
// whoever listens to the box that it was modified, and its value is what "getvalueof" answers (any
// number other than 0 is on).
#include <gtest/gtest.h>

#include "kernel/base/method_cast.h"
#include "objects/outside/outside_boxes.h"
#include "patcher/editing/jpatcher_makers.h"
#include "support/objects/builtin_patcher_run.h"
#include "vorl/atom.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/object.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace vorl::test {
namespace {

// Counts the "modified" notices it hears.
struct CheckBoxListener {
    // The header comes first so that the listener can be attached and freed as an object.
    object ob;
    long modified;
};

// Other notices reach this method as well, so the message is compared before it counts.
void checkboxlistener_notify(CheckBoxListener *x, symbol *, symbol *message, void *, void *)
{
    if (message == _common_symbols->s_modified)
        ++x->modified;
}

CheckBoxListener *checkboxlistener_new()
{
    // The class is made and registered on the first call and reused after that.
    static vorlclass *c = [] {
        vorlclass *k = class_new("checkboxtest_listener", nullptr, nullptr, sizeof(CheckBoxListener), nullptr, 0);
        class_addmethod(k, as_method(checkboxlistener_notify), "notify", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, k);
        return k;
    }();
    auto *x = static_cast<CheckBoxListener *>(object_alloc(c));
    // The class has no constructor of its own and the object comes straight from object_alloc, so
    // the count is set here.
    x->modified = 0;
    return x;
}

class CheckBox : public BuiltinPatcherRun {
protected:
    void SetUp() override
    {
        BuiltinPatcherRun::SetUp();
        outside_boxes_initclass();
        patcher = object_new_typed(_common_symbols->s_nobox, _common_symbols->s_jpatcher, 0, nullptr);
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override
    {
        if (patcher)
            object_free(patcher);
        BuiltinPatcherRun::TearDown();
    }
    object *patcher = nullptr;
};

long value_of(object *box)
{
    long ac = 0;
    atom *av = nullptr;
    object_getvalueof(box, &ac, &av);
    // An answer without atoms becomes -1, which cannot be mistaken for the 0 of a box that is off.
    const long value = ac > 0 ? atom_getlong(av) : -1;
    // The atoms were allocated for the caller, who frees them.
    sysmem_freeptr(av);
    return value;
}

TEST_F(CheckBox, SetShowsQuietlyIntShowsAndTellsTheListener)
{
    t_jbox *made = newobject_sprintf(reinterpret_cast<_jpatcher *>(patcher),
                                     "@vorlclass radiogroup @itemtype 1 @size 1 @patching_rect 5 5 24 24");
    ASSERT_NE(made, nullptr);
    object *box = jbox_getobject(made);
    CheckBoxListener *listener = checkboxlistener_new();
    // From here on the box's notices reach the listener's notify method.
    object_attach_byptr_register(&listener->ob, box, _common_symbols->s_box);
    EXPECT_EQ(value_of(box), 0) << "off at first";
    struct Step {
        const char *message;
        long value;
        long shown;
        long told;
    };
    // The last number is the running count of notices, not the count for one step: "int" raises it
    // to 1 and then 2, and the closing "set" leaves it at 2. The value 5 is read back as 1, since
    // the box only knows on and off.
    for (const Step &step : {Step{"set", 1, 1, 0}, Step{"int", 0, 0, 1}, Step{"int", 5, 1, 2}, Step{"set", 0, 0, 2}}) {
        object_method(box, gensym(step.message), reinterpret_cast<void *>(step.value));
        EXPECT_EQ(value_of(box), step.shown) << step.message << " " << step.value;
        EXPECT_EQ(listener->modified, step.told) << step.message << " " << step.value;
    }
    // Detached before it is freed, because the box lives on until TearDown and could still send
    // notices to it.
    object_detach_byptr(&listener->ob, box);
    object_free(&listener->ob);
}

}  // namespace
}  // namespace vorl::test
