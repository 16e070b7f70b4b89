// jpatchercontroller.cpp: the stand-in patcher controller: a "jpatchercontroller" in "nobox" made with
// its patcher, keeping no undo history and no log file.
#include "patcher/controller/jpatchercontroller.h"

#include <algorithm>

#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/model/jpatcher.h"
#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/sysmem.h"

namespace {

void *jpatchercontroller_new(object *patcher)
{
    static vorlclass *const c = class_getifloaded(_common_symbols->s_nobox, _common_symbols->s_jpatchercontroller);
    auto *x = c ? static_cast<_jpatchercontroller *>(object_alloc(c)) : nullptr;
    if (x)
        x->patcher = patcher;
    return x;
}

vorlclass *make_class()
{
    vorlclass *c = class_new("jpatchercontroller", vorl::as_method(jpatchercontroller_new), nullptr,
                             sizeof(_jpatchercontroller), nullptr, AT_OBJECT, 0);
    class_register(_common_symbols->s_nobox, c);
    return c;
}

// The view the controller edits in: its current view, else its patcher's first view.
object *edited_view(object *controller)
{
    auto *x = reinterpret_cast<_jpatchercontroller *>(controller);
    if (!x)
        return nullptr;
    if (x->currentview)
        return x->currentview;
    auto *p = reinterpret_cast<_jpatcher *>(x->patcher);
    return p && p->views ? static_cast<object *>(linklist_getindex(p->views, 0)) : nullptr;
}

}  // namespace

long jpatchercontroller_jboxgroup_create(object *controller, long count, atom *boxes)
{
    object *view = edited_view(controller);
    return view ? patcherview_creategroup_withboxes(view, count, boxes) : -1;
}

long jpatchercontroller_jboxgroup_append(object *controller, long count, atom *boxes)
{
    object *view = edited_view(controller);
    long appended = 0;
    atom *reported = nullptr;
    const long err = view ? patcherview_appendtogroup_withboxes(view, count, boxes, &appended, &reported) : -1;
    sysmem_freeptr(reported);
    return err;
}

long jpatchercontroller_jboxgroup_remove(object *controller, long count, atom *boxes)
{
    object *view = edited_view(controller);
    return view ? patcherview_removefromgroup_withboxes(view, count, boxes, nullptr, nullptr) : -1;
}

long jpatchercontroller_jboxgroup_delete(object *controller, long count, atom *boxes)
{
    return jpatchercontroller_jboxgroup_remove(controller, count, boxes);
}

long jpatcher_boxspan(object *, object *view, long count, atom *boxes, t_rect *span)
{
    if (!span)
        return -1;
    *span = {};
    bool first = true;
    for (long i = 0; boxes && i < count; ++i) {
        auto *box = atom_gettype(boxes + i) == AT_OBJECT ? static_cast<t_jbox *>(atom_getobj(boxes + i)) : nullptr;
        t_rect r{};
        if (!box || jbox_get_rect_for_view(box, view, &r) != 0)
            continue;
        if (first) {
            *span = r;
            first = false;
            continue;
        }
        const double right = std::max(span->x + span->width, r.x + r.width);
        const double bottom = std::max(span->y + span->height, r.y + r.height);
        span->x = std::min(span->x, r.x);
        span->y = std::min(span->y, r.y);
        span->width = right - span->x;
        span->height = bottom - span->y;
    }
    return 0;
}

void jpatchercontroller_initclass()
{
    static vorlclass *const made = make_class();
    (void)made;
}
