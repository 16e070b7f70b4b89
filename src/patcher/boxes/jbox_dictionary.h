// jbox_dictionary.h: the box's "box" dictionary: writing it, and the reading steps that carry frozen
// values and stored attribute attributes from jbox_new to jbox_ready.
#pragma once

#include <vector>

#include "vorl/jpatcher_api.h"

struct _dictionary;
struct _jpatcher;

namespace vorl::patcher {

// The patcher's arguments (its "arguments" attribute), which the placeholders of its boxes number from
// 0: the loader pads them, so that "#0" is the patcher's unique number and "#1" its first argument.
// None when the patcher has no arguments.
std::vector<atom> patcher_arguments(_jpatcher *p);
// Whether the box's font, colour or justification attribute holds the value it inherits rather than
// one set on the box.
bool holds_inherited_value(t_jbox *box, symbol *name);

// While one is open on a thread, the boxes written there read what their classes' attributes tell
// saving (which are saved, frozen, arrays) once a class instead of once a box, so that writing many
// boxes does not ask every box for every attribute's flags. What is written meanwhile must not change
// the attributes of a class (boxes' own attributes may change). The outermost of nested ones serves.
class BoxWriting {
public:
    BoxWriting();
    ~BoxWriting();
    BoxWriting(const BoxWriting &) = delete;
    BoxWriting &operator=(const BoxWriting &) = delete;

private:
    bool outermost_;
};

}  // namespace vorl::patcher

// The keys of the box's contained view, written by the box views when the box can show one.
void jbox_append_boxview_attributes(t_jbox *box, _dictionary *d);
// Freezes, as typed, the values of the dictionary whose pound arguments the patcher's arguments (read
// once by the caller for both freezings, from vorl::patcher::patcher_arguments) replaced ("text" left
// alone when skip_text is set).
void jbox_freeze_replaced_arguments(t_jbox *box, _dictionary *d, bool skip_text, const std::vector<atom> &arguments);
// When the patcher's arguments replace pound arguments in the box's text, the box keeps the text as
// typed in its "frozen_text" attribute, and frees it with itself.
void jbox_freeze_replaced_text(t_jbox *box, const char *typed, const std::vector<atom> &arguments);
void jbox_free_frozen_text(t_jbox *box);
// Gives the box the attributes under "instance_attributes", and keeps the names under
// "frozen_box_attributes" and a copy of "saved_attribute_attributes" for later.
void jbox_read_pending_attributes(t_jbox *box, _dictionary *d);
// Once the box is ready: freezes the kept names at their values and restores the stored attributes.
void jbox_apply_pending_attributes(t_jbox *box);
