// jpatcher_boxgroups.h: box groups, sets of boxes of one patcher that the editor selects, moves and
// outlines as one. The patcher keeps its groups in a list in its object extension; a group follows its
// boxes and the patcher's views as their client and is saved with the patcher under "boxgroups".
#pragma once

#include <cstdint>

#include "patcher/model/jpatcher.h"


struct _jboxgroup {
    object ob;
    int64_t index;         // position in the patcher's group list, from 1
    int64_t active;        // 1 once entered in a patcher's list
    _linklist *boxes;      // the grouped boxes in order of entry (not owned); null when made without boxes
    _linklist *components; // one outline component per view showing the group (destroyed by the group)
};

namespace vorl::patcher {

// The outline a group has in one view. The views make it (interface_jboxview_boxgroupcomponent_new);
// with no views above the patcher layer no outline is made and groups live in the model alone.
class BoxGroupComponent {
public:
    virtual ~BoxGroupComponent() = default;
    // The patcher component (of one view) the outline lives in; null for a component made without one.
    virtual object *patchercomponent() const = 0;
    virtual void updateBoxes(long count, atom *boxes) = 0;
    // Puts the outline on the layer that hides while dragging, sets its bounds and fades it in.
    virtual void show() = 0;
    virtual bool isSelected() const = 0;
    virtual void setSelected(bool selected) = 0;
    // Fades out and leaves the parent.
    virtual void fade() = 0;
    virtual void repaint() = 0;
};

// The patcher's group list (null when it has never had a group).
_linklist *boxgroups(_jpatcher *p);

}  // namespace vorl::patcher

// The patcher's message "newboxgroup" (boxes): a group of them made for its first view; answers 0.
long jpatcher_newboxgroup(_jpatcher *p, symbol *s, long count, atom *boxes);
void jpatcher_boxgroups_addmethods(vorlclass *c);

// Registers the class "jboxgroup" in "nobox", once.
void jboxgroup_initclass();

// A group over the non-null boxes of the atoms, each attached; with no count or atoms, a group without
// lists. Appended to the logging list while one exists.
_jboxgroup *jboxgroup_new(long count, atom *boxes);
void jboxgroup_free(_jboxgroup *g);
// The group entered in the patcher's list and, with a view, attached to it, shown and selected there.
// 0, or -1 without patcher, count or atoms, or when the group cannot be made.
long jboxgroup_newforpatcherview(object *view, _jpatcher *p, long count, atom *boxes);
// Drops the box from the group; a group left with fewer than two boxes is deleted (1), else it is shown
// again in the view (0). A box not in the group changes nothing (0).
long jboxgroup_removebox(_jboxgroup *g, t_jbox *box, object *view);
void jboxgroup_show(_jboxgroup *g, object *view);
void jboxgroup_updaterect(_jboxgroup *g, object *view);
// The group's boxes in a new array (caller frees); 0 and null when it has none.
void jboxgroup_getboxes(_jboxgroup *g, long *count, atom **boxes);
long jboxgroup_getindex(_jboxgroup *g);
// 0 when the box is in a group of its patcher (the last such group), with that group's boxes by the
// getter convention when both out pointers are given; -1 otherwise.
long jboxgroup_boxes_forbox(t_jbox *box, long *count, atom **boxes);
long jboxgroup_boxisgrouped(t_jbox *box);

// "boxgroups" of the patcher's groups (absent when none has boxes), and the groups read back from it;
// ids pass through the paste's id replacements and ids naming no box are left out.
void jboxgroup_appendtodictionary(_jpatcher *p, _dictionary *d);
void jboxgroup_restorefromdictionary(_jpatcher *p, _dictionary *d);
// Attaches every group of the view's patcher to the view and shows it there.
void jboxgroup_attach_patcherview(object *view);

// The application-wide log of groups made, kept around a paste.
void jboxgroup_beginlognewgroups();
long jboxgroup_loggedgroupscount();
long jboxgroup_boxes_forloggedgroup(long index, long *count, atom **boxes);
void jboxgroup_endlognewgroups();

// The view-level operations the patcher controller's edits call.
long patcherview_creategroup_withboxes(object *view, long count, atom *boxes);
// Appends the boxes to the one group that holds any of them; the boxes appended come back in a new
// array (0 and null when none). 0 when boxes were appended, else -1 with the outs untouched.
long patcherview_appendtogroup_withboxes(object *view, long count, atom *boxes, long *outcount, atom **outboxes);
// Takes the boxes out of their groups; with one group concerned and both outs, its boxes before the
// removal come back by the getter convention. 0.
long patcherview_removefromgroup_withboxes(object *view, long count, atom *boxes, long *outcount, atom **outboxes);
// For boxes being removed from the patcher: the controller takes them out of their groups, deleting
// the groups they would leave with fewer than two boxes; the groups are numbered again. 0 or the
// controller's error.
long patcherview_freegroup_withboxes(object *view, long count, atom *boxes);
// How many groups removing the boxes would leave with fewer than two boxes; with a list pointer those
// groups are appended to a new list (not owning them) for the caller.
long patcherview_removalwoulddeletegroup(object *view, long count, atom *boxes, _linklist **groups);
// "boxgroups" for the groups lying wholly among the boxes (when boxes are copied).
void patcherview_appendgroupstodictionary(object *view, _dictionary *d, long count, atom *boxes);
// After a paste: the selected boxes join a group, else the new boxes (more than one) become a group.
void patcherview_newgroup_fromnewobjects(object *view);
// Calls the function for each group of the view's patcher, last first, offering the given boxes in
// order until it answers non-zero for one.
using jboxgroup_iterate_fn = long (*)(_jboxgroup *group, t_jbox *box, void *data);
void patcherview_iterategroupsforboxes(object *view, jboxgroup_iterate_fn fn, void *data, long count, atom *boxes);
