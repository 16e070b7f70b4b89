// caption_class.cpp: the "caption" class, through which any object (a box showing a hint, say) shows
// captions: "show" makes one that replaces the instance's last, "hide" deletes it, and freeing the
// instance takes its caption with it.
#include <memory>

#include "graphics/context/jgraphics_juce.h"
#include "kernel/base/method_cast.h"
#include "views/toolbars/toolbar_caption.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/class.h"
#include "vorl/commonsyms.h"
#include "vorl/jgraphics.h"

namespace {

struct t_caption {
    object ob;
    vorl::views::ToolbarCaptionContainer *container;
};

vorlclass *g_class = nullptr;

void *caption_new(symbol *, long, atom *)
{
    auto *x = static_cast<t_caption *>(object_alloc(g_class));
    if (x)
        x->container = new vorl::views::ToolbarCaptionContainer;
    return x;
}

void caption_free(t_caption *x) { delete x->container; }

juce::Colour colour_or(const t_jrgba *given, const char *themeName)
{
    return given ? juce_color_from_jrgba(given) : vorl::views::theme_colour(themeName);
}

// view: an object with a "windowrect" (its window's bounds); rect: the thing named, in screen
// coordinates; a colour left null takes the theme's caption colours.
void caption_show(t_caption *x, object *view, const t_rect *rect, const char *text, const t_jrgba *textcolour,
                  const t_jrgba *bgcolour, long position, long sidelines)
{
    if (!rect)
        return;
    double windowrect[4] = {0, 0, 0, 0};
    if (view)
        object_attr_getdouble_array(view, gensym("windowrect"), 4, windowrect);
    const auto truncated = [](double v) { return static_cast<int>(v); };
    const juce::Rectangle<int> item(truncated(rect->x), truncated(rect->y), truncated(rect->width),
                                    truncated(rect->height));
    const juce::Rectangle<int> bounds(truncated(windowrect[0]), truncated(windowrect[1]), truncated(windowrect[2]),
                                      truncated(windowrect[3]));
    auto caption = std::make_unique<vorl::views::ToolbarCaptionComponent>(
        x->container, juce::String::fromUTF8(text ? text : ""), item, static_cast<int>(position), bounds,
        colour_or(textcolour, "toolbar_enabled_off"), colour_or(bgcolour, "toolbar_background_active"),
        sidelines != 0);
    vorl::views::ToolbarCaptionComponent &shown = *caption;
    x->container->setCaption(std::move(caption));
    shown.show(false);
}

void caption_hide(t_caption *x) { x->container->hideCaption(); }

// The caption an instance holds now (tests and owners that restyle it), or null.
void *caption_getcaption(t_caption *x) { return x->container->getCaption(); }

}  // namespace

void caption_initclass()
{
    static vorlclass *const made = [] {
        using vorl::as_method;
        vorlclass *c = class_new("caption", as_method(caption_new), as_method(caption_free), sizeof(t_caption),
                                 nullptr, AT_VARARGS, 0);
        class_addmethod(c, as_method(caption_show), "show", AT_DIRECT, 0);
        class_addmethod(c, as_method(caption_hide), "hide", 0);
        class_addmethod(c, as_method(caption_getcaption), "getcaption", AT_DIRECT, 0);
        class_register(_common_symbols->s_nobox, c);
        return c;
    }();
    g_class = made;
}
