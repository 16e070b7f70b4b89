// formatpalette.cpp: the format palette's object and its bar.
#include "views/formatpalette/formatpalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "kernel/base/method_cast.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/object.h"
#include "vorl/symbol.h"

namespace {

constexpr int kPaletteHeight = 26;

// The object header comes first, so the pointer handed out as &x->ob is also the address of the
// whole struct.
struct t_formatpalette {
    object ob;
    object *patcherview;
    juce::Component *bar;
};

void formatpalette_getcomponent(t_formatpalette *x, juce::Component **out)
{
    if (out)
        *out = x->bar;
}

void formatpalette_close(t_formatpalette *x) { object_free(x); }

// The class's free function, reached when formatpalette_close frees the object. The bar goes with
// it, so a pointer fetched through "getcomponent" must not be used afterwards.
void formatpalette_free(t_formatpalette *x) { delete x->bar; }

vorlclass *palette_class()
{
    // The static is filled on the first call only, so the class is registered once.
    static vorlclass *const c = [] {
        vorlclass *made = class_new("formatpalette", nullptr, vorl::as_method(formatpalette_free),
                                    sizeof(t_formatpalette), nullptr, 0);
        class_addmethod(made, vorl::as_method(formatpalette_getcomponent), "getcomponent", AT_DIRECT, 0);
        class_addmethod(made, vorl::as_method(formatpalette_close), "close", 0);
        class_register(_common_symbols->s_nobox, made);
        return made;
    }();
    return c;
}

}  // namespace

object *formatpalette_createview(object *patcherview)
{
    if (!patcherview)
        return nullptr;
    auto *x = static_cast<t_formatpalette *>(object_alloc(palette_class()));
    if (!x)
        return nullptr;
    // The class has no constructor, so the fields are filled here, straight after allocation.
    x->patcherview = patcherview;
    x->bar = new juce::Component("format palette");
    x->bar->setSize(300, kPaletteHeight);
    return &x->ob;
}
