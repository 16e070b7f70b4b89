// boxgroups_support.h: what the box-group tests share: patchers of numbered boxes ("obj-1" ...) loaded
// from text, a stand-in view that answers the view attributes the groups read ("patcher", "locked",
// "presentation", "selectedboxes") and a patcher component, and a stand-in group outline that records
// what it is asked to do.
#pragma once

#include <string>
#include <vector>

#include "patcher/controller/jpatcher_boxgroups.h"
#include "patcher/interface/interface_jboxview.h"
#include "patcher/model/jpatcher.h"
#include "support/patcher/patcher_run.h"

namespace vorl::test {

struct group_view {
    object ob;
    object *patcher;
    char locked;
    char presentation;
    std::vector<t_jbox *> *selected;
};

// What the stand-in outlines were asked, in order: "make", "update", "show", "select", "deselect",
// "fade", "destroy".
std::vector<std::string> &outline_log();

class BoxGroupFixture : public PatcherRun {
protected:
    void SetUp() override;
    void TearDown() override;

    // A patcher holding "poster" boxes "obj-1" to "obj-<count>", side by side, with "boxgroups" set to
    // the JSON text when it is not empty. Freed when the test ends.
    _jpatcher *patcher_with(int count, const std::string &boxgroups = "");
    // A patcher from a whole document's text, freed when the test ends.
    _jpatcher *from_text(const std::string &text);
    // A view linked to the patcher (unlocked, not in presentation), freed when the test ends.
    group_view *view_of(_jpatcher *p);
    // Frees the view now (it tells its clients "free").
    void free_view(_jpatcher *p, group_view *view);
    // Sets the view's attribute (which tells its clients).
    static void set_view_attribute(group_view *view, const char *name, long value);
    static void select(group_view *view, const std::vector<t_jbox *> &boxes);

    static t_jbox *box(_jpatcher *p, const char *id);
    // Object atoms of the boxes with these ids.
    static std::vector<atom> boxes(_jpatcher *p, const std::vector<std::string> &ids);
    // The ids of each group's boxes, in list order.
    static std::vector<std::vector<std::string>> groups(_jpatcher *p);
    // The groups' indexes, in list order.
    static std::vector<long> indexes(_jpatcher *p);
    // The patcher's saved text with every white space removed.
    static std::string saved(_jpatcher *p);
    // The dictionary's "boxgroups" as JSON text without white space ("" when absent).
    static std::string boxgroups_text(_dictionary *d);

private:
    int flags_ = 0;
    interface_jboxview *previous_table_ = nullptr;
    std::vector<_jpatcher *> patchers_;
    std::vector<std::pair<_jpatcher *, group_view *>> views_;
};

// The value of the first entry of that key in JSON text without white space (an array or object); ""
// when there is none.
std::string value_of(const std::string &json, const char *key);

}  // namespace vorl::test
