// patcher_toolbar_item_caption.cpp: what a toolbar item's caption says (its command's or menu's caption,
// else its label, the view's addition, the key that inserts the object; a control's own text), when and
// where it shows, and the menu a click on it opens (the control's entries).
#include "desktop/menus/key_commands.h"
#include "views/glue/interface_help.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/atom.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/dictionary.h"
#include "vorl/message.h"
#include "vorl/string_object.h"
#include "vorl/sysmem.h"

namespace vorl::views {

namespace {

// Thin spaces (U+2009) keep the key's name from touching its brackets.
const juce::String kThinSpace = juce::String::charToString(juce::juce_wchar(0x2009));

juce::String text_of(symbol *s) { return s ? juce::String::fromUTF8(s->name) : juce::String(); }

// The caption for the state, else the label.
juce::String caption_or_label(const desktop::menus::ToolbarLook &look, bool toggled)
{
    // A toggled item without a down caption falls back to the label, not to the caption of the off
    // state.
    const juce::String caption = text_of(toggled ? look.downCaption : look.caption);
    return caption.isNotEmpty() ? caption : text_of(look.label);
}

double now_ms() { return juce::Time::getMillisecondCounterHiRes(); }

}  // namespace

// The view's caption owner is asked first, then the text comes from whichever of command, menu or
// control the item holds. An empty result means no caption, and mouseEnter then shows none.
juce::String PatcherToolbarItemComponent::getCaptionText() const
{
    static symbol *const captionowner = gensym("captionowner"), *const captionMessage = gensym("caption");
    symbol *name = jtoolbaritem_getentryname(definition);
    if (!name || !name->name[0])
        return {};
    object *view = getActivePatcherview();
    if (object *owner = view ? object_attr_getobj(view, captionowner) : nullptr; owner && zgetfn(owner, captionMessage)) {
        const char *given = nullptr;
        object_method(owner, captionMessage, name, reinterpret_cast<void *>(static_cast<long>(getToggleState())), &given);
        // The owner's answer replaces everything else and is returned as it stands, without the
        // view's addition or a key.
        if (given)
            return juce::String::fromUTF8(given);
    }
    juce::String said;
    symbol *inserts = nullptr;
    if (command) {
        const auto look = desktop::menus::command_look(command);
        said = caption_or_label(look, getToggleState());
        static symbol *const gettoolbarcaptioninfo = gensym("gettoolbarcaptioninfo");
        if ((ownCommandFlags() & viewPaintsOverIconFlag) && view && zgetfn(view, gettoolbarcaptioninfo)) {
            object *more = nullptr;
            object_method(view, gettoolbarcaptioninfo, look.message, &more);
            if (more) {
                said << " - " << juce::String::fromUTF8(string_getptr(reinterpret_cast<_string *>(more)));
                // The view hands over a string object that is released here after its text has
                // been copied.
                object_free(more);
            }
        }
        // The symbol whose insertion key is looked up below. A control leaves it null and so never
        // shows a key.
        inserts = look.message;
    } else if (menu) {
        said = caption_or_label(desktop::menus::menu_look(menu), getToggleState());
        inserts = jmenu_getdefaultcommand(menu);
    } else if (control) {
        static symbol *const getcaptioninfo = gensym("getcaptioninfo");
        if (controlObject && zgetfn(controlObject, getcaptioninfo)) {
            const char *given = nullptr;
            object_method(controlObject, getcaptioninfo, &given);
            if (given)
                return juce::String::fromUTF8(given);
        }
        said = text_of(control->label);
    }
    // A caption "Button" with the key b becomes "Button  (b)", with thin spaces inside the
    // brackets.
    if (symbol *key = inserts ? interface_lookupinsertobj(inserts) : nullptr; key && key->name[0])
        said << "  (" << kThinSpace << text_of(key) << kThinSpace << ")";
    return said;
}

// Does nothing unless a caption is showing. The text is worked out anew, since the toggle state or
// the view's addition may have changed, and getCaptionText finds the view itself.
void PatcherToolbarItemComponent::updateCaption(object *)
{
    if (ToolbarCaptionComponent *shown = getCaption())
        shown->setText(getCaptionText());
}

void PatcherToolbarItemComponent::showCaption()
{
    PatcherToolbarFrame *frame = toolbar.getFrame();
    juce::Colour textColour = theme_colour("vorlwindow_posttext");
    if (jtoolbaritem_getcommand(definition)) {
        long state = 0;
        jmenu_command_getstate(jcommand_getname(jtoolbaritem_getcommand(definition)), &state);
        // Follows the same rule as isOn: an item with a down icon keeps the off colour. The state
        // is read from the command, not from the button's toggle state.
        textColour = stateColour(state != 0 && !downIcon);
    } else if (control && control->colour && control->colour->name[0]) {
        textColour = theme_colour(control->colour->name);
    }
    auto made = std::make_unique<ToolbarCaptionComponent>(
        this, getCaptionText(), getScreenBounds(), toolbar.getPosition(),
        frame ? frame->getFrameComponent().getScreenBounds() : juce::Rectangle<int>(), textColour, theme_colour("toolbar_background_active"),
        toolbar.captionSideLines());
    // The reference is taken before the move, because made is null afterwards while the component
    // itself stays where it is.
    ToolbarCaptionComponent &shown = *made;
    setCaption(std::move(made));
    // True when the pointer left an item less than 250 ms ago. After leaving at 1000, entering at
    // 1200 passes true and entering at 1300 passes false.
    shown.show(now_ms() - toolbar.getLastItemExitTime() < kCaptionChainMilliseconds);
}

void PatcherToolbarItemComponent::mouseEnter(const juce::MouseEvent &e)
{
    juce::ToolbarItemComponent::mouseEnter(e);
    // No caption for a disabled item, in an inactive window, or while the toolbar moves or the
    // user resizes the window, when the item's screen position is not settled.
    if (!definition || !isEnabled() || !toolbar.isWindowActive() || toolbar.isAnimating() ||
        (toolbar.getFrame() && toolbar.getFrame()->isUserResizingWindow()))
        return;
    if (getCaptionText().isEmpty())
        return;
    showCaption();
}

void PatcherToolbarItemComponent::mouseExit(const juce::MouseEvent &e)
{
    juce::ToolbarItemComponent::mouseExit(e);
    // While the caption is held, leaving the item neither hides it nor counts as an exit for the
    // next caption's timing.
    if (held)
        return;
    hideCaptionIfMouseNotOver(e);
    // Kept in the toolbar rather than the item, so that the next item entered can read it.
    toolbar.setLastItemExitTime(now_ms());
}

// The caption's menu.

symbol *PatcherToolbarItemComponent::captionMenuCommandName() const
{
    // The command's name comes first, then the entry's name, then the control's id; null when
    // there is none of them.
    if (command)
        return jcommand_getname(command);
    if (symbol *name = jtoolbaritem_getentryname(definition))
        return name;
    return control ? control->id : nullptr;
}

bool PatcherToolbarItemComponent::offersCaptionMenu()
{
    static symbol *const enumcaptionmenu = gensym("enumcaptionmenu");
    // The same two sources that makeCaptionMenu draws on, in the same order: the control's own
    // entries, else the topics.
    return (controlObject && zgetfn(controlObject, enumcaptionmenu)) ||
           interface_help_topics_forcommand(captionMenuCommandName());
}

// The titles of the documents of the command's topics, numbered from kTopicItems.
t_jpopupmenu *PatcherToolbarItemComponent::makeTopicsMenu(symbol *name)
{
    static symbol *const title = gensym("title"), *const pathname = gensym("pathname");
    long count = 0;
    atom *links = nullptr;
    // The enumeration hands over an array that is freed here on both ways out.
    interface_help_topics_enumerate_forcommand(name, &count, &links);
    if (count <= 0 || !links) {
        sysmem_freeptr(links);
        return nullptr;
    }
    t_jpopupmenu *popup = jpopupmenu_create();
    jpopupmenu_setstandardstyle(popup, 1, 0, 11);
    jpopupmenu_addheader(popup, getCaptionText().toRawUTF8());
    for (long i = 0; i < count; ++i) {
        auto *link = reinterpret_cast<_dictionary *>(atom_getobj(links + i));
        symbol *text = nullptr;
        // A getter returning 0 has found its key. The title is preferred, then the path name; a
        // link with neither still gets an empty row, so that the ids keep matching the link
        // indexes.
        if (!link || (dictionary_getsym(link, title, &text) != 0 && dictionary_getsym(link, pathname, &text) != 0))
            text = _common_symbols->s_empty;
        jpopupmenu_additem(popup, kTopicItems + static_cast<int>(i), text->name, nullptr, 0, 0, nullptr);
    }
    sysmem_freeptr(links);
    return popup;
}

t_jpopupmenu *PatcherToolbarItemComponent::makeCaptionMenu()
{
    static symbol *const enumcaptionmenu = gensym("enumcaptionmenu");
    symbol *name = captionMenuCommandName();
    // Past this test and the next, the control object is known to exist and to answer
    // enumcaptionmenu, which is why the call below needs no check of its own.
    if (name && !(controlObject && zgetfn(controlObject, enumcaptionmenu)))
        return makeTopicsMenu(name);
    if (!name)
        return nullptr;
    long count = 0;
    atom *entries = nullptr;
    object_method(controlObject, enumcaptionmenu, control ? control->id : name, &count, &entries);
    if (count <= 0 || !entries) {
        sysmem_freeptr(entries);
        return nullptr;
    }
    t_jpopupmenu *popup = jpopupmenu_create();
    jpopupmenu_setstandardstyle(popup, 1, 0, 11);
    t_jrgba orange = {1.0, 165.0 / 255.0, 0.0, 1.0};
    jpopupmenu_setheadercolor(popup, orange);
    jpopupmenu_addheader(popup, getCaptionText().toRawUTF8());
    for (long i = 0; i < count; ++i) {
        symbol *entry = atom_getsym(entries + i);
        const char *entryText = entry ? entry->name : "";
        // A leading "-" marks an entry that cannot be chosen: "-Presets" is shown as "Presets",
        // disabled. It still uses up an id, so the later ones keep their index.
        const bool disabled = entryText[0] == '-';
        jpopupmenu_additem(popup, 1000 + static_cast<int>(i), disabled ? entryText + 1 : entryText, nullptr, 0, disabled ? 1 : 0,
                           nullptr);
    }
    sysmem_freeptr(entries);
    return popup;
}

void PatcherToolbarItemComponent::captionMenuChosen(int result)
{
    static symbol *const captionmenu = gensym("captionmenu");
    // Topics are tested first because their ids also pass the test for 1000 below. An id of 2002
    // is the third topic, index 2.
    if (result >= kTopicItems) {
        interface_help_topics_itemchosen_forcommand(captionMenuCommandName(), result - kTopicItems);
        return;
    }
    // Control entries are numbered from 1000, so 1003 sends index 3 to the control. Smaller
    // results do nothing.
    if (result >= 1000 && controlObject && zgetfn(controlObject, captionmenu))
        object_method(controlObject, captionmenu, reinterpret_cast<void *>(static_cast<long>(result - 1000)));
}

}  // namespace vorl::views
