// jpatcher_vis.cpp: showing a patcher. The view is made by its class name ("patcherview" in "nobox"),
// so that the view layer supplies it, and told "vis"; without that layer a patcher shown runs headless,
// counted as shown so that its boxes size themselves as in a shown patcher. Boxes made while the patcher was
// hidden waited with their sizing; they size themselves before it is first shown.
#include "patcher/views/jpatcher_vis.h"

#include "patcher/boxes/jbox_textsizing.h"
#include "patcher/cords/jpatcher_bulkupdate.h"
#include "patcher/model/jpatcher.h"
#include "patcher/views/jpatcher_views.h"
#include "vorl/commonsyms.h"
#include "vorl/linklist.h"
#include "vorl/message.h"
#include "vorl/obex.h"
#include "vorl/symbol.h"
#include "vorl/sysmem.h"

namespace {

// The box's kept sizes ("fixwidth", "linecount", "presentation_linecount"), taken out of its obex.
bool take_text_sizes(t_jbox *box, int64_t sizes[3])
{
    static symbol *const boxtextinfo = gensym("boxtextinfo");
    object *kept = nullptr;
    if (object_obex_lookup(box, boxtextinfo, &kept) != 0 || !kept)
        return false;
    object_obex_chuck(box, boxtextinfo);
    const auto *values = reinterpret_cast<const int64_t *>(kept);
    for (int i = 0; i < 3; ++i)
        sizes[i] = values[i];
    sysmem_freeptr(kept);
    return true;
}

symbol *pending_key() { return gensym("##pendingviewinvocations##"); }

// The messages that waited for a view reach the patcher again, now that it has one; the list is taken
// first, so that whatever they queue anew waits for the next time.
void invoke_pending(_jpatcher *p)
{
    static symbol *const invoke = gensym("invoke");
    object *pending = nullptr;
    if (object_obex_lookup(p, pending_key(), &pending) != 0 || !pending)
        return;
    object_obex_chuck(p, pending_key());
    auto *list = reinterpret_cast<_linklist *>(pending);
    for (long i = 0; i < linklist_getsize(list); ++i)
        object_method(linklist_getindex(list, i), invoke);
    object_free(pending);
}

long update_box(void *item, void *)
{
    jpatcher_update_box_before_vis(static_cast<t_jbox *>(item));
    return 0;
}

long waits_to_size(void *item, void *) { return (static_cast<t_jbox *>(item)->boxstate & JBOX_STATE_DEFERSIZING) != 0; }

}  // namespace

void jpatcher_addpendingview(_jpatcher *p, object *invocation)
{
    if (!p || !invocation)
        return;
    object *pending = nullptr;
    if (object_obex_lookup(p, pending_key(), &pending) != 0 || !pending) {
        pending = reinterpret_cast<object *>(linklist_new());
        object_obex_store(p, pending_key(), pending);
    }
    linklist_append(reinterpret_cast<_linklist *>(pending), invocation);
}

void jpatcher_update_box_before_vis(t_jbox *box)
{
    if (!box || !(box->boxstate & JBOX_STATE_DEFERSIZING))
        return;
    box->boxstate &= static_cast<uint8_t>(~JBOX_STATE_DEFERSIZING);
    int64_t sizes[3] = {};
    bool checked = false;
    if (take_text_sizes(box, sizes)) {
        if (sizes[0])
            jbox_bfixwidth(box, 0, nullptr);
        if (!box->growboth) {
            // Re-lined as when validated: every rectangle given passes the whole size check, so that one
            // re-lined is not checked a second time below. The check is the same each time but for a
            // class's own veto, which may not be, and so still hears both.
            box->boxstate |= JBOX_STATE_REAPPLYING;
            checked = jbox_reline(box, _common_symbols->s_patching_rect, static_cast<long>(sizes[1]));
            if (box->presentation)
                checked = jbox_reline(box, _common_symbols->s_presentation_rect, static_cast<long>(sizes[2])) &&
                          checked;
            box->boxstate &= static_cast<uint8_t>(~JBOX_STATE_REAPPLYING);
            checked = checked && !zgetfn(box, _common_symbols->s_oksize);
        }
    }
    if (!checked)
        jbox_validaterects(box);
}

// In one bulk update: each cord follows its moved boxes once at the end, not once for every box. Inside
// a bulk update already under way the cords wait for its end (finishing here would end it). A patcher's
// view showing after its boxes took their sizes (the patcher's first view sizes them before it is made)
// mostly finds none waiting, and then needs no bulk update and no pass over the cords. The search runs
// under the list's lock held once: a walk would give it back and take it again around every box.
void jpatcher_update_boxes_before_vis(_jpatcher *p)
{
    void *waiting = nullptr;
    if (!p || !p->boxes || linklist_findfirst(p->boxes, &waiting, waits_to_size, nullptr) < 0)
        return;
    const bool own = !p->bulkupdate;
    if (own)
        jpatcher_beginbulkupdate(p);
    linklist_funall(p->boxes, update_box, nullptr);
    if (own)
        jpatcher_finishbulkupdate(p);
}

object *jpatcher_vis_imp(_jpatcher *p, long)
{
    if (!p || p->newviewdisabled)
        return nullptr;
    static symbol *const vis = gensym("vis");
    if (linklist_getsize(p->views) == 0) {
        // The boxes take their sizes first, so that the first view makes its box views at them instead
        // of making them and then moving each one, and each cord, again.
        jpatcher_update_boxes_before_vis(p);
        jpatcher_newview(p, nullptr);
    }
    if (linklist_getsize(p->views) == 0) {
        if (p->visviews <= 0) {
            jpatcher_update_boxes_before_vis(p);
            p->visviews = 1;
        }
        return nullptr;
    }
    // Each view counts itself among the visible ones as it shows.
    jpatcher_patchernotify(p, vis);
    invoke_pending(p);
    return static_cast<object *>(linklist_getindex(p->views, 0));
}
