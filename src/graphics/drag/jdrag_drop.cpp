// jdrag_drop.cpp: resolving a drop (the first action, or the one chosen from a menu of the actions with
// their colour swatches) and running it on the receiver once or once per item.
#include "graphics/drag/jdrag_drop.h"

#include <cmath>

#include "graphics/context/jgraphics_juce.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/sysmem.h"

namespace {

// Resolves a drop into one of the actions listed on the record and sends that action's message to
// the receiver. The drop point is stored first, then the first action is taken or a menu asks for
// one, and the message goes out once or once per item. The menu is a replaceable function; its
// answers count from 1 so that 0 can mean dismissed, while the actions count from 0.
constexpr size_t menu_text_limit = 255;
constexpr long option_key = 0x8;

int plain_menu(const std::vector<vorl::graphics::DropMenuEntry> &entries, int x, int y)
{
    juce::PopupMenu menu;
    return vorl::graphics::show_drop_action_menu(menu, entries, x, y);
}

vorl::graphics::DropActionMenu g_menu = nullptr;

juce::Colour swatch_of(_dropaction *action)
{
    // What param points to depends on the message, so the message is checked before param is read
    // as an attribute name.
    if (action->message != gensym("drag_applycolor") || !action->target)
        return juce::Colours::transparentBlack;
    // A target that cannot give the colour shows no swatch.
    t_jrgba colour{0, 0, 0, 0};
    object_attr_getjrgba(action->target, static_cast<symbol *>(action->param), &colour);
    return juce_color_from_jrgba(&colour);
}

// The position of the chosen action, or -1 when the menu was dismissed.
long ask(t_jdrag *x)
{
    // The texts of all actions name the first item, even when several are dragged.
    symbol *name = vorl::graphics::dragitem_name(x, 0);
    std::vector<vorl::graphics::DropMenuEntry> entries;
    for (long i = 0; i < jdrag_actioncount(x); ++i) {
        auto *action = static_cast<_dropaction *>(linklist_getindex(x->actions, i));
        std::string text = vorl::graphics::dropaction_text(action->description, name ? name->name : "");
        if (text.size() > menu_text_limit)
            text.resize(menu_text_limit);
        entries.push_back({std::move(text), swatch_of(action)});
    }
    const int chosen = (g_menu ? g_menu : plain_menu)(entries, static_cast<int>(x->globalx),
                                                      static_cast<int>(x->globaly));
    // The first entry answers 1 and becomes position 0; a dismissed menu answers 0 and becomes -1.
    return chosen - 1;
}

// Halves go upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
long round_half_up(double v) { return static_cast<long>(std::floor(v + 0.5)); }

}  // namespace

namespace vorl::graphics {

DropActionMenu set_drop_action_menu(DropActionMenu menu)
{
    DropActionMenu old = g_menu;
    g_menu = menu;
    return old;
}

int show_drop_action_menu(juce::PopupMenu &menu, const std::vector<DropMenuEntry> &entries, int x, int y)
{
    // The ids start at 1 because the toolkit's menu answers 0 when nothing is chosen.
    int id = 1;
    for (const auto &entry : entries) {
        juce::Image swatch(juce::Image::ARGB, 10, 10, true);
        swatch.clear(swatch.getBounds(), entry.swatch);
        auto icon = std::make_unique<juce::DrawableImage>();
        icon->setImage(swatch);
        menu.addItem(id++, juce::String::fromUTF8(entry.text.c_str()), true, false, std::move(icon));
    }
    return menu.showMenu(juce::PopupMenu::Options().withTargetScreenArea({x, y, 0, 0}));
}

}  // namespace vorl::graphics

void jdrag_process_drop(t_jdrag *x, object *receiver, object *view, symbol *, void *, double x_, double y_)
{
    if (!x)
        return;
    // Stored before the message is sent, so the receiver can read the point with jdrag_getlocation
    // while it handles the drop.
    x->locx = round_half_up(x_);
    x->locy = round_half_up(y_);
    const long count = jdrag_actioncount(x);
    long chosen = 0;
    // With the key held, a menu appears if there is a choice at all; without it, the record's
    // forcemenu must ask for one. A single action runs unasked in both cases.
    if (jkeyboard_getcurrentmodifiers() & option_key) {
        juce::Process::makeForegroundProcess();
        if (count > 1)
            chosen = ask(x);
    } else if (count > 1 && x->forcemenu) {
        chosen = ask(x);
    }
    auto *action = static_cast<_dropaction *>(linklist_getindex(x->actions, chosen));
    if (chosen < 0 || !action)
        return;
    // An iterated action over three items sends its message three times, with i as 0, 1 and 2;
    // over an empty list it sends nothing.
    const long runs = action->iterate ? jdrag_itemcount(x) : 1;
    for (long i = 0; i < runs; ++i) {
        // Set again for each run, because the first item receives the field's address and may
        // change the value.
        x->selectdropped = 1;
        if (object *first = jdrag_getobject(x, 0))
            object_method(first, _common_symbols->s_selectdropped, &x->selectdropped);
        object_method(receiver, action->message, x, reinterpret_cast<void *>(i), view, action->param);
    }
}

long object_attr_getjrgba(void *obj, symbol *name, t_jrgba *colour)
{
    long ac = 0;
    atom *av = nullptr;
    const long err = object_attr_getvalueof(obj, name, &ac, &av);
    if (err) {
        if (av)
            sysmem_freeptr(av);
        return err;
    }
    // Components the attribute does not give keep the colour's own.
    double *parts[] = {&colour->red, &colour->green, &colour->blue, &colour->alpha};
    // An attribute with three values sets red, green and blue and leaves the alpha the caller
    // passed in.
    for (long i = 0; i < 4 && i < ac; ++i)
        *parts[i] = atom_getfloat(av + i);
    sysmem_freeptr(av);
    return 0;
}
