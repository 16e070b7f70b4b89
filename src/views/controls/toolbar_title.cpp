// toolbar_title.cpp: the title control and its class.
#include "views/controls/toolbar_title.h"

#include "graphics/fonts/jfont.h"
#include "kernel/base/method_cast.h"
#include "views/controls/toolbar_control.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/toolbars/toolbar_caption.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/message.h"
#include "vorl/notify.h"
#include "vorl/symbol.h"

namespace vorl::views {

// A system font whose name does not say "Regular" has no faces named for their weight: the bold face is
// then the font made bold and the light one the font as it is.
juce::Font ToolbarTitleComponent::titleFont(bool bold)
{
    const std::string styled = systemfontname_with_style(bold ? "Bold" : "Light");
    const bool named = styled != systemfontname();
    // Bold is asked for only when the name carries no weight; a font already named for its bold
    // face would otherwise be emboldened a second time.
    return graphics::make_font(styled.c_str(), false, bold && !named, kFontSize);
}

ToolbarTitleComponent::ToolbarTitleComponent(PatcherToolbarItemComponent *hostingItem, object *controlObject,
                                             t_jcontrol *definition)
    : ToolbarControlComponent(hostingItem, controlObject, definition)
{
}

std::pair<juce::String, juce::String> ToolbarTitleComponent::splitTitle(const juce::String &title)
{
    // For "My Big Patch" the last blank is at 6, giving "My Big " and "Patch". The blank stays
    // with the first part, so that part's measured width already contains the gap between the
    // words. A title ending in a blank gives an empty second part, which paint() skips.
    const int blank = title.lastIndexOfChar(' ');
    if (blank < 0)
        return {title, {}};
    return {title.substring(0, blank + 1), title.substring(blank + 1)};
}

void ToolbarTitleComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    static symbol *const title = gensym("title"), *const hasfocus = gensym("hasfocus");
    // View, title and focus are read at each paint and nothing is cached, so a plain repaint is
    // enough to show a change.
    object *view = getItem() ? getItem()->getToolbar().getActivePatcherview() : nullptr;
    symbol *text = view ? object_attr_getsym(view, title) : nullptr;
    if (!text)
        return;
    juce::Colour on, off;
    getEnabledColors(on, off);
    // The view is asked for its focus only if it has that method; one without it is drawn in the
    // "off" colour.
    g.setColour(zgetfn(view, hasfocus) && object_method(view, hasfocus) ? on : off);
    const auto [first, rest] = splitTitle(juce::String::fromUTF8(text->name));
    const juce::Font bold = titleFont(true);
    g.setFont(bold);
    g.drawText(first, 4, 0, getWidth() - 4, getHeight(), juce::Justification::centredLeft, true);
    // Measured in the bold font the first part was drawn in, plus the same left margin of 4: a
    // width of 60.7 puts the last word at 60 + 4 = 64.
    const int x1 = static_cast<int>(bold.getStringWidthFloat(first)) + 4;
    // The last word needs at least 6 pixels. With x1 at 64 it is drawn in a control 70 wide (64 <
    // 65) but left out in one 69 wide; when drawn, it is shortened with an ellipsis if it does not
    // fit.
    if (x1 < getWidth() - 5 && rest.isNotEmpty()) {
        g.setFont(titleFont(false));
        g.drawText(rest, x1, 0, getWidth() - x1, getHeight(), juce::Justification::centredLeft, true);
    }
}

}  // namespace vorl::views

namespace {

using vorl::views::PatcherToolbarItemComponent;

// The common part is first, so a pointer to the struct also serves as one to its t_toolbarcontrol.
struct t_toolbartitle {
    t_toolbarcontrol family;
    object *patcher;  // attached to, for its title's changes
};

vorlclass *s_title_class = nullptr;

void *toolbartitle_new(PatcherToolbarItemComponent *item, t_jcontrol *control)
{
    auto *x = static_cast<t_toolbartitle *>(vorl::views::toolbarcontrol_new(s_title_class, item, control));
    // Cleared at once because toolbartitle_free reads it, and a control can be freed before
    // "createcomponent" has looked for a patcher.
    if (x)
        x->patcher = nullptr;
    return x;
}

void toolbartitle_free(t_toolbartitle *x)
{
    if (x->patcher)
        object_detach_byptr(&x->family.ob, x->patcher);
}

void toolbartitle_createcomponent(t_toolbartitle *x, juce::Component **out)
{
    vorl::views::toolbarcontrol_setcomponent(
        &x->family, new vorl::views::ToolbarTitleComponent(x->family.item, &x->family.ob, x->family.control), out);
    object *view = x->family.item ? x->family.item->getActivePatcherview() : nullptr;
    // The patcher is taken from the view that is active when the component is made. With no item,
    // view or patcher the pointer is null and nothing is attached or later detached.
    x->patcher = view ? object_attr_getobj(view, _common_symbols->s_patcher) : nullptr;
    if (x->patcher)
        object_attach_byptr(&x->family.ob, x->patcher);
}

void toolbartitle_notify(t_toolbartitle *x, symbol *, symbol *message, object *sender, void *data)
{
    static symbol *const title = gensym("title");
    // The data of an "attr_modified" message is the attribute itself, asked here for its name so
    // that other attributes cause no repaint. Its null check has to come before that call, as does
    // the check for a component before the repaint.
    if (message == _common_symbols->s_attr_modified && sender == x->patcher && data && x->family.component &&
        object_method(data, _common_symbols->s_getname) == title)
        x->family.component->repaint();
}

}  // namespace

void toolbartitle_initclass()
{
    using vorl::as_method;
    if (!s_title_class)
        s_title_class = vorl::views::toolbarcontrol_register(
            "toolbartitle", as_method(toolbartitle_new), as_method(toolbartitle_free), sizeof(t_toolbartitle),
            {{as_method(toolbartitle_createcomponent), "createcomponent"},
             {as_method(toolbartitle_notify), "notify"}});
}
