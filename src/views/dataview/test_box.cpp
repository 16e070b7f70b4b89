// test_box.cpp: the shared head of the table widget's test boxes: making and freeing it, and showing
// the dataview in each patcher view.
#include "views/dataview/test_box.h"

#include "kernel/base/method_cast.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/obex.h"
#include "vorl/outlet.h"

namespace vorl::views::dataview {

namespace {

// The box flags of both test boxes.
constexpr long testbox_flags = 327;

_jpatcher *patcher_of(t_dataview_testbox *x) { return reinterpret_cast<_jpatcher *>(jbox_get_patcher(&x->box)); }

void testbox_newpatcherview(t_dataview_testbox *x, object *view)
{
    jdataview_patchervis(x->dataview, view, &x->box.b_ob);
}

void testbox_freepatcherview(t_dataview_testbox *x, object *view) { jdataview_patcherinvis(x->dataview, view); }

}  // namespace

t_dataview_testbox *testbox_new(vorlclass *c, long argc, atom *argv, bool listens)
{
    if (!object_dictionaryarg(argc, argv))
        return nullptr;
    auto *x = static_cast<t_dataview_testbox *>(object_alloc(c));
    if (!x)
        return nullptr;
    if (jbox_new(&x->box, testbox_flags, argc, argv) != 0) {
        object_free(x);
        return nullptr;
    }
    x->box.object = &x->box.b_ob;
    x->outlet = outlet_new(x, nullptr);
    x->dataview = jdataview_new();
    jdataview_setclient(x->dataview, &x->box.b_ob);
    if (_jpatcher *p = patcher_of(x); p && listens)
        jpatcher_addboxlistener(p, &x->box.b_ob);
    jbox_ready(&x->box);
    return x;
}

void testbox_free(t_dataview_testbox *x)
{
    if (_jpatcher *p = patcher_of(x))
        jpatcher_removeboxlistener(p, &x->box.b_ob);
    // The dataview goes with its client, so that nothing asks a freed box for cells.
    if (x->dataview)
        object_free(x->dataview);
    jbox_free(&x->box);
}

vorlclass *testbox_class(const char *name, method make, method free, long size, const char *rect)
{
    vorlclass *c = class_new(name, make, free, size, nullptr, AT_VARARGS, 0);
    c->flags |= CLASS_FLAG_NEWDICTIONARY;
    jbox_initclass(c, 0);
    class_addmethod(c, as_method(testbox_newpatcherview), "newpatcherview", AT_DIRECT, 0);
    class_addmethod(c, as_method(testbox_freepatcherview), "freepatcherview", AT_DIRECT, 0);
    class_attr_addattr_parse(c, "patching_rect", "default", _common_symbols->s_float64, 0, rect);
    return c;
}

}  // namespace vorl::views::dataview
