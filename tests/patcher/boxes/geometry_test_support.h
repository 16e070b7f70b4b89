// geometry_test_support.h: what the box geometry tests share: the kernel with the patcher class, a
// text field double that keeps its text where a text field without its own layout does, box classes
// (plain, with a text field, vetoing or adjusting sizes through "oksize", fixing to a default size), a
// view double that records the box notifications it hears, and a patcher counted as shown.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kernel/object/object_test_support.h"
#include "patcher/model/jpatcher.h"

namespace vorl::test {

// The text field double: the attributes the boxes read, and the "textchanged" messages it received.
struct geo_textfield {
    object ob;
    void *obex;
    object *owner;
    double textmargins[4];
    char isediting;
    char useellipsis;
    char justification;
    long textchanged;
};

// A box of the test classes: the header and one further inlet and one outlet.
struct geo_box {
    t_jbox box;
};

// A box of the test class "inlet": what a subpatcher's inlet box keeps, the inlet it made on the object
// of the box holding its patcher (attribute "inlet").
struct geo_inlet_box {
    t_jbox box;
    object *made;
};

// The view double: its mode, its span, each box notification as (message, box), and whether it was shown.
struct geo_view {
    object ob;
    char locked;
    char presentation;
    double viewspan[4];
    std::vector<std::pair<std::string, t_jbox *>> *heard;
    char shown;
};

// Brings up the kernel, the patcher class and the test classes (once), with plain font metrics.
void geometry_up();

// A patcher with the view double linked and counted as shown (or left hidden); free with free_patcher.
_jpatcher *make_shown_patcher(geo_view **view);
_jpatcher *make_hidden_patcher();
void free_patcher(_jpatcher *p, geo_view *view = nullptr);

// A box of the class ("inlet", "geobox", "geotextbox", "geovetobox", "geoadjustbox", "geofixbox", "geocappedbox":
// at most 100 by 60) from attribute text ("@patching_rect 1 2 3 4 @text hello"; empty: no dictionary).
geo_box *make_geo_box(_jpatcher *p, const char *class_name, const char *attributes = "");

geo_textfield *textfield_of(geo_box *box);

// What the view heard, as messages in order (boxes left out), and the messages about one box.
std::vector<std::string> heard(const geo_view *view);
std::vector<std::string> heard_about(const geo_view *view, const geo_box *box);

// The plain metrics' width of n characters and height of n lines at a font size.
double plain_width(double size, double characters);
double plain_height(double size, double lines);

}  // namespace vorl::test
