// test_box.h: what the two boxes that exercise the table widget ("jdatatest" and "fcb") share: the
// head of their records (the box, its dataview, its outlet), making and freeing it, and the messages
// they answer alike.
#pragma once

#include "vorl/dataview.h"
#include "vorl/jpatcher_api.h"

struct t_dataview_testbox {
    t_jbox box;
    t_jdataview *dataview;
    void *outlet;
};

namespace vorl::views::dataview {

// Makes the box of the class from its dictionary, with a dataview whose client it is and its outlet,
// listening to its patcher's boxes when asked; null without a dictionary.
t_dataview_testbox *testbox_new(vorlclass *c, long argc, atom *argv, bool listens);
void testbox_free(t_dataview_testbox *x);
// The class with the box header, "newpatcherview", "freepatcherview" and the default size.
vorlclass *testbox_class(const char *name, method make, method free, long size, const char *rect);

}  // namespace vorl::views::dataview

// The classes "jdatatest" and "fcb" (the first makes both), once.
void jdatatest_initclass();
void fcb_initclass();
