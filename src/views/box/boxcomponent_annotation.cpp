// boxcomponent_annotation.cpp: what the clue bar says of a box: its annotation, named as its object
// names it or by the box's description, or, for a box without one, its class.
#include <cstdio>
#include <string>

#include "patcher/boxes/jbox_textfield.h"
#include "views/box/boxcomponent.h"
#include "views/glue/interface_clue.h"
#include "views/canvas/patcher_canvas.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace vorl::views {

namespace {

// Clue kinds: a box's description, and one whose name the object keeps hidden.
constexpr long kDescriptionClue = 2, kHiddenClue = 8;
// The longest annotation name shown, in bytes.
constexpr size_t kMaxName = 1024;

bool isSet(const symbol *s) { return s && s != _common_symbols->s_empty; }

const char *text(const symbol *s) { return s ? s->name : ""; }

// A symbol attribute's value; null when the object has no such attribute.
symbol *attributeOf(object *x, symbol *name) { return x && object_attr_get(x, name) ? object_attr_getsym(x, name) : nullptr; }

}  // namespace

void BoxComponent::showAnnotation()
{
    static symbol *const ownerSym = gensym("owner"), *const boxannotation = gensym("boxannotation"),
                         *const invisible = gensym("invisible"), *const jbogus = gensym("jbogus");
    auto *b = reinterpret_cast<t_jbox *>(box);
    object *viewOwner = object_attr_getobj(owner.getPatcherView(), ownerSym);
    object *o = jbox_get_object(b);
    annotationShowing = true;
    const char *annotation = jbox_get_annotation(b);
    if (annotation && *annotation) {
        symbol *name = attributeOf(o, _common_symbols->s_annotation_name);
        if (viewOwner && zgetfn(viewOwner, boxannotation)) {
            object_method(viewOwner, boxannotation, box, text(name), annotation);
            return;
        }
        if (isSet(name)) {
            const std::string shown = std::string(name->name).substr(0, kMaxName);
            const bool hidden = object_attr_attr_getlong(o, _common_symbols->s_annotation_name, invisible) != 0;
            interface_clue_writetext(hidden ? kHiddenClue : kDescriptionClue, 0, shown.c_str(), annotation);
            return;
        }
        symbol *varname = attributeOf(box, _common_symbols->s_varname);
        std::string headline;
        if (!isSet(varname))
            headline = text(attributeOf(box, _common_symbols->s_description));
        else
            headline = std::string(text(o ? object_classname(o) : nullptr)) + " (" + varname->name + ")";
        interface_clue_writetext(kDescriptionClue, 0, headline.c_str(), annotation);
        return;
    }
    if (viewOwner)
        return;
    // A typed box is known by the first word of its text.
    symbol *cls = o ? object_boxclassname(o, 0) : nullptr;
    symbol *boxClass = object_classname(box);
    char word[256] = "";
    if (boxClass == _common_symbols->s_newobj || boxClass == jbogus) {
        const char *typed = interface_textfield_gettext(jbox_get_textfield(b));
        cls = typed && std::sscanf(typed, "%255s", word) == 1 ? gensym(word) : nullptr;
    }
    // The reference's digest of the class is not within the views' reach: the class alone is shown.
    if (isSet(cls))
        interface_clue_writetext(kDescriptionClue, 0, cls->name, "");
}

void BoxComponent::clearAnnotation()
{
    annotationShowing = false;
    interface_clue_clear(nullptr, kHiddenClue);
}

}  // namespace vorl::views
