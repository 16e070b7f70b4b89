// searchrow.h: one filter row of the console window ("searchrow" in "nobox"): it reads "<criterion> is
// <value>", the criterion Class, Patcher, Object or (with the zarn-11 flag) Vorl for Zarn Device, the
// value "Any" or one of the classes, patchers, objects or devices that posted. It owns boxes in its
// controller's patcher: labels with menus, an "is" label, minus and plus buttons, a background and a
// separator line. Main thread.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "vorl/atom.h"
#include "vorl/jpatcher_api.h"

struct t_vorlwindowcontroller;

enum : long { kCriterionClass = 1, kCriterionPatcher = 2, kCriterionObject = 3, kCriterionDevice = 4 };

struct t_searchrow {
    object ob;
    t_jbox *criterionlabel;
    t_jbox *criterionbutton;
    t_jbox *islabel;
    t_jbox *valuelabel;
    t_jbox *valuebutton;
    t_jbox *minusicon;
    t_jbox *minusbutton;
    t_jbox *plusicon;
    t_jbox *plusbutton;
    t_jbox *background;
    t_jbox *separator;
    long criterion;
    atom value;  // the long -1 for "Any", a class name, or an object
    char thispatcher;
    t_vorlwindowcontroller *controller;
};

// Registers the class (once).
void searchrow_initclass();
// A row of criterion Class and value Any; its boxes are made by searchrow_makeobjects.
t_searchrow *searchrow_new(t_vorlwindowcontroller *controller);
void searchrow_makeobjects(t_searchrow *x);
// Frees the row's boxes (the controller does it when it deletes the row).
void searchrow_freeobjects(t_searchrow *x);
// Tells the controller the search changed and rewrites both labels.
void searchrow_update(t_searchrow *x);
// Lays the boxes out in the controller's view at the row's place.
void searchrow_resized(t_searchrow *x);
void searchrow_dodelete(t_searchrow *x);

// Whether the row's value is "Any".
bool searchrow_isany(const t_searchrow *x);
// A new criterion resets the value to Any; the same criterion changes nothing. False when unchanged.
bool searchrow_setcriterion(t_searchrow *x, long criterion);
// The labels' texts: the translated criterion name (empty for an unknown one) and the value's text.
std::string searchrow_criteriontext(long criterion);
std::string searchrow_valuetext(const t_searchrow *x);

// The nine widths of a row W wide: criterion, gap, "is", gap, value, stretch, minus, gap, plus.
std::array<double, 9> searchrow_widths(double width, bool zarn11);

// The criterion menu's items, and the value menu: its item texts after "Any" and the value each stands
// for (item n takes values[n - 2]). current: the patcher of the console window's current tab, or null.
std::vector<std::string> searchrow_criteriaitems(bool zarn11);
struct SearchValueMenu {
    std::vector<std::string> items;
    std::vector<atom> values;
};
SearchValueMenu searchrow_createvaluemenu(const t_searchrow *x, object *current);
// Item n of the value menu chosen (1: Any); the row updates itself.
void searchrow_choosevalue(t_searchrow *x, const SearchValueMenu &menu, int item, object *current);
