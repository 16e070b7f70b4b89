// info_strip.cpp: the info strip: showing and clearing clues, its two places (the clue bar or floating
// over the bottom toolbar), its painting and pointer, and the "toolbarcluemode" preference it reads.
#include "desktop/string_tr.h"
#include "views/frame/info_strip.h"

#include "graphics/fonts/jfont.h"
#include "kernel/base/method_cast.h"
#include "patcher/model/attribute_answers.h"
#include "prefs/preferences/preferences.h"
#include "prefs/translation/translation.h"
#include "views/frame/help_menu.h"
#include "views/frame/patcherframecomponent.h"
#include "views/glue/interface_help.h"
#include "views/glue/ui_event_scope.h"
#include "views/settings/views_settings.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/jpatcher_api.h"
#include "vorl/obex.h"

namespace vorl::views {

namespace {

// Shows one clue at a time as headline and text, filling the clue bar or floating as a pill on the
// frame. Activating stops a pending expiry, splits and measures the strings, shows the strip and
// lays it out; clearing expires it at once or starts the timer that will. Expiry empties the strip
// in the bar and hides it when floating. While shown it listens to its parent, so that it is laid
// out again when the parent moves or changes size. The clue mode lives in the shared view
// settings, behind a getter and setter registered with the preferences.
long get_cluemode(object *, void *, long *ac, atom **av)
{
    return vorl::patcher::out_long(views_settings().toolbarcluemode, ac, av);
}

long set_cluemode(object *, void *, long ac, atom *av)
{
    if (ac > 0 && av) {
        // The whole settings are copied, changed in one field and written back, so the others keep
        // their values. An empty argument list changes nothing.
        Settings settings = views_settings();
        // In this file a value other than 0 or 2 acts like 1, as the strip tests for those two
        // only.
        settings.toolbarcluemode = static_cast<char>(atom_getlong(av));
        views_set_settings(settings);
    }
    return 0;
}

// The space is part of the separator, so "a:b" is not split.
const juce::String kSeparator(": ");
const juce::String kMenuMark = juce::String::fromUTF8("\u2303");
const juce::String kEllipsis = juce::String::fromUTF8("\u2026");
constexpr float kFontSize = 14.0f;
// The reference page and help file names of an annotated object are read into a buffer this size.
constexpr size_t kReferenceNameCapacity = 1024;

juce::Font system_font(float size, int style)
{
    symbol *family = systemfontsym();
    return juce::Font(vorl::graphics::font_name(family && family->name[0] ? family->name : "Arial"), size, style);
}

juce::Colour colour_named(const char *name)
{
    juce::Colour colour = juce::Colours::transparentBlack;
    jcolor_getjucecolor(gensym(name), colour);
    return colour;
}

int width_of(const juce::Font &font, const juce::String &s) { return juce::roundToInt(font.getStringWidthFloat(s)); }

}  // namespace

void define_toolbarcluemode_preference()
{
    // Each strip's constructor calls this function, but the static's initializer defines the
    // preference only the first time.
    static const bool defined = [] {
        // The preferences' catalogue declares it; the strip keeps its value.
        preferences_define("toolbarcluemode", "long", nullptr, nullptr, nullptr, 0, vorl::as_method(get_cluemode),
                           vorl::as_method(set_cluemode), 0);
        return true;
    }();
    (void)defined;
}

char toolbarcluemode() { return views_settings().toolbarcluemode; }

PatcherFrameInfoComponent::PatcherFrameInfoComponent(PatcherFrameComponent &owner) : frame(owner), parent(&owner)
{
    define_toolbarcluemode_preference();
    setName("info");
}

// The watched component would otherwise keep a listener pointer to a destroyed strip.
PatcherFrameInfoComponent::~PatcherFrameInfoComponent() { unwatch(); }

void PatcherFrameInfoComponent::activate(int64_t newKind, int64_t newIndex, const juce::String &newHeadline,
                                         const juce::String &newText)
{
    // A clear still pending from the previous clue would otherwise wipe out the new one.
    stopTimer();
    if (toolbarcluemode() == clueModeOff && floating)
        return;
    // Kind and index are set before assign, which reads them when it looks for more assistance.
    kind = newKind;
    index = newIndex;
    assign(newHeadline, newText);
    // True for the first clue and after a floating strip has expired; a strip already visible
    // keeps its parent and its watch.
    if (!isVisible() && parent) {
        setAlpha(1.0f);
        parent->addAndMakeVisible(this);
        watch(parent);
    }
    // Needed at each clue, since a floating strip's width follows the widths just measured.
    layOut();
    repaint();
}

void PatcherFrameInfoComponent::assign(const juce::String &newHeadline, const juce::String &newText)
{
    // "a: b: c" splits into the headline "a" and the text "b: c"; without a separator both
    // arguments are used as given.
    const int split = newHeadline.indexOf(kSeparator);
    headline = split >= 0 ? newHeadline.substring(0, split) : newHeadline;
    text = split >= 0 ? newHeadline.substring(split + kSeparator.length()) : newText;
    // Reset before the early return, so an empty clue leaves no old width behind for the layout or
    // the headline's click area.
    headlineWidth = textWidth = 0;
    moreAssistance = false;
    if (headline.isEmpty() && text.isEmpty())
        return;
    moreAssistance = findMoreAssistance();
    // Includes the menu mark and some spacing, because this width serves both the size of the pill
    // and the test for the pointer being over the headline.
    headlineWidth = width_of(system_font(kFontSize, juce::Font::bold), headline + ":   " + kMenuMark);
    textWidth = width_of(system_font(kFontSize, juce::Font::plain), text);
    if (moreAssistance)
        textWidth += width_of(system_font(kFontSize, juce::Font::plain), kEllipsis + " (More)");
}

// Inlets (kinds 5 and 6) and outlets (kind 7) may have more assistance in the user guide's topics.
bool PatcherFrameInfoComponent::findMoreAssistance() const
{
    if (kind < 5 || kind > 7 || headline.isEmpty())
        return false;
    symbol *more = nullptr;
    // Both kinds of inlet pass 0 and outlets 1; the index tells which one of them is meant.
    interface_help_topics_getmoreassistance(_common_symbols->s_box, gensym(headline.toRawUTF8()), kind == 7 ? 1 : 0,
                                            static_cast<long>(index), &more);
    return more != nullptr;
}

void PatcherFrameInfoComponent::clear(int64_t clearedKind, bool atOnce)
{
    // Nothing is lost by ignoring this: showMenu expires the clue itself when the menu closes.
    if (menuOpen)
        return;
    if (atOnce) {
        expire();
        return;
    }
    // Starting a running timer restarts its count, so a repeated clear puts the expiry off.
    startTimer(clearedKind == 2 || clearedKind == 8 ? kLongClearMilliseconds : kClearMilliseconds);
}

void PatcherFrameInfoComponent::expire()
{
    // A JUCE timer repeats until stopped, so without this the expiry would run again and again.
    stopTimer();
    if (!floating) {
        headline.clear();
        text.clear();
        headlineWidth = textWidth = 0;
        repaint();
        return;
    }
    setVisible(false);
    unwatch();
}

void PatcherFrameInfoComponent::timerCallback()
{
    UiEventScope scope(UiEventKind::timer);
    expire();
}

void PatcherFrameInfoComponent::setParent(juce::Component *newParent, bool isFloating)
{
    // Set before the early return, so the flag is updated even when the parent stays the same.
    floating = isFloating;
    if (newParent == parent.getComponent())
        return;
    unwatch();
    if (juce::Component *old = parent.getComponent())
        old->removeChildComponent(this);
    parent = newParent;
    if (!newParent)
        return;
    // In the clue bar the strip always shows; back on the frame it waits hidden for the next clue, so
    // that no empty pill is left where the bar was.
    if (floating) {
        stopTimer();
        newParent->addChildComponent(this);
        // addChildComponent leaves the visible flag alone, and a strip coming from the bar is
        // visible. Hiding it also lets the next activate take the branch that shows it and watches
        // the parent.
        setVisible(false);
        return;
    }
    newParent->addAndMakeVisible(this);
    watch(newParent);
    layOut();
}

void PatcherFrameInfoComponent::watch(juce::Component *component)
{
    // At most one component is listened to: the same one is left alone, and another is let go
    // before the new one is taken.
    if (watched.getComponent() == component)
        return;
    unwatch();
    watched = component;
    if (component)
        component->addComponentListener(this);
}

void PatcherFrameInfoComponent::unwatch()
{
    // The pointer turns null when the component is deleted, so there is then nothing to unregister
    // from.
    if (juce::Component *component = watched.getComponent())
        component->removeComponentListener(this);
    watched = nullptr;
}

void PatcherFrameInfoComponent::componentMovedOrResized(juce::Component &, bool, bool) { layOut(); }

void PatcherFrameInfoComponent::layOut()
{
    if (!floating) {
        if (juce::Component *p = parent.getComponent())
            setBounds(p->getLocalBounds());
        return;
    }
    juce::Component *transport = itemLocator ? itemLocator(gensym("transport")) : nullptr;
    juce::Component *edit = itemLocator ? itemLocator(gensym("edit")) : nullptr;
    // The pill's place is defined by both items, so when either is missing the bounds stay as they
    // were.
    if (!transport || !edit)
        return;
    const juce::Rectangle<int> transportOnScreen = transport->getScreenBounds();
    const juce::Rectangle<int> editOnScreen = edit->getScreenBounds();
    const int right = transportOnScreen.getX();
    // The pill ends where the transport item begins and grows to the left, stopping 15 pixels
    // after the edit item. With transport at 1000, edit ending at 200 and widths 100 and 300, left
    // is 1000 - 433 = 567; with a text width of 900 it would be -33, so 215 is used.
    const int left = std::max(right - (headlineWidth + textWidth + 33), editOnScreen.getRight() + 15);
    // The width is held at 0 when the items are too close together to leave room.
    const juce::Rectangle<int> onScreen(left, transportOnScreen.getY(), std::max(0, right - left),
                                        transportOnScreen.getHeight());
    // A null source means screen coordinates, which are turned into those of the frame, the
    // floating strip's parent.
    setBounds(frame.getLocalArea(nullptr, onScreen));
}

juce::Colour PatcherFrameInfoComponent::backgroundColour() const { return colour_named("toolbar_overlay_background"); }

juce::Colour PatcherFrameInfoComponent::textPartColour() const
{
    juce::Colour colour = colour_named("toolbar_enabled_off");
    if (hover || menuOpen)
        return colour;
    static const char *const ioletColours[] = {"patcher_hot_inlet", "patcher_cool_inlet", "patcher_outlet"};
    // The range test keeps the table index within 0 to 2: kind 5 takes the first colour, 6 the
    // second, 7 the third.
    if (kind >= 5 && kind <= 7)
        colour = colour_named(ioletColours[kind - 5]);
    // A colour about as bright as the background would not be read: it moves away from it.
    if (std::abs(colour.getPerceivedBrightness() - backgroundColour().getPerceivedBrightness()) < 0.4f)
        colour = colour.getPerceivedBrightness() > 0.6f ? colour.darker(0.75f) : colour.brighter(0.75f);
    return colour;
}

juce::AttributedString PatcherFrameInfoComponent::attributedText() const
{
    juce::AttributedString s;
    s.setJustification(juce::Justification::centredLeft);
    s.setWordWrap(juce::AttributedString::byWord);
    const juce::Font plain = system_font(kFontSize, juce::Font::plain);
    const juce::Font bold = system_font(kFontSize, juce::Font::bold);
    const juce::Font underlined = system_font(kFontSize, juce::Font::underlined);
    if (headline.isNotEmpty()) {
        const juce::Colour colour = hover || menuOpen ? colour_named("patcher_circle_fill")
                                                      : colour_named("toolbar_enabled_off");
        s.append(kMenuMark, system_font(12.0f, juce::Font::plain), colour);
        s.append("  ", juce::Font(), colour);
        s.append(headline, bold, colour);
        s.append(kSeparator, bold, colour);
    }
    if (text.isNotEmpty()) {
        const juce::Colour colour = textPartColour();
        s.append(text, plain, colour);
        if (moreAssistance) {
            s.append(" (", plain, colour);
            s.append(String_tr("More") + kEllipsis, underlined, colour);
            s.append(")", plain, colour);
        }
    }
    return s;
}

PatcherFrameInfoComponent::ShownText PatcherFrameInfoComponent::shownText() const
{
    ShownText shown{attributedText(), {}, false};
    // Leaves 15 pixels free on each side, as paint starts the text at x 15.
    const float width = static_cast<float>(getWidth() - 30);
    shown.layout.createLayout(shown.text, width);
    if (shown.layout.getNumLines() >= 3) {
        shown.cut = true;
        shown.text.append(kEllipsis, system_font(kFontSize, juce::Font::plain), textPartColour());
        // Paint clips a cut text to a two-line area at the top. Centred, the text would show its
        // middle lines there instead of its first two.
        shown.text.setJustification(juce::Justification::topLeft);
        // The layout was made from the earlier text and alignment, so it has to be made again.
        shown.layout.createLayout(shown.text, width);
    }
    return shown;
}

void PatcherFrameInfoComponent::paint(juce::Graphics &g)
{
    UiEventScope scope(UiEventKind::paint);
    const juce::Rectangle<float> bounds = getLocalBounds().toFloat();
    g.setColour(backgroundColour());
    if (floating)
        g.fillRoundedRectangle(bounds, bounds.getHeight() / 2.0f);
    else
        g.fillRect(bounds);
    // An emptied strip in the clue bar still paints its background, and nothing else.
    if (headline.isEmpty() && text.isEmpty())
        return;
    const ShownText shown = shownText();
    // A cut text takes two lines from the top; any other the strip's height, centred.
    const float height = shown.cut ? 2.0f * system_font(kFontSize, juce::Font::plain).getHeight() : bounds.getHeight();
    const juce::Rectangle<float> area(15.0f, shown.cut ? 2.0f : 0.0f, static_cast<float>(getWidth() - 15), height);
    g.reduceClipRegion(area.toNearestInt());
    shown.layout.draw(g, area);
}

void PatcherFrameInfoComponent::mouseEnter(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // In this mode a floating strip gets out of the pointer's way, unless its menu is open.
    if (toolbarcluemode() == clueModeHideOnMouseOver && floating) {
        if (!menuOpen)
            expire();
        return;
    }
    hover = overHeadline(e.x);
    repaint();
    // The clue stays while the pointer rests on the strip; mouseExit starts the countdown again.
    stopTimer();
}

void PatcherFrameInfoComponent::mouseMove(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    const bool over = overHeadline(e.x);
    // Repaints only when the pointer crosses the headline's edge, not at each move.
    if (over != hover) {
        hover = over;
        repaint();
    }
}

void PatcherFrameInfoComponent::mouseExit(const juce::MouseEvent &)
{
    UiEventScope scope(UiEventKind::mouse);
    hover = false;
    repaint();
    // Leaving the strip uses the short delay whatever the kind of clue.
    if (!menuOpen)
        startTimer(kClearMilliseconds);
}

void PatcherFrameInfoComponent::mouseDown(const juce::MouseEvent &e)
{
    UiEventScope scope(UiEventKind::mouse);
    // The headline is tested too because the first 15 pixels count as headline even when the strip
    // is empty.
    if (overHeadline(e.x) && headline.isNotEmpty())
        showMenu();
}

void PatcherFrameInfoComponent::showMenu()
{
    if (headline.isEmpty())
        return;
    static symbol *const patchersym = gensym("patcher"), *const classnamespace = gensym("classnamespace");
    symbol *classname = gensym(headline.toRawUTF8());
    // Set before the menu runs, so that clear and mouseEnter leave the strip alone and the repaint
    // uses the highlighted colours.
    menuOpen = true;
    // The timer's expiry does not look at menuOpen, so a pending one has to be stopped here or it
    // could take the clue away under the menu.
    stopTimer();
    repaint();
    object *view = frame.getActivePatcherview();
    object *patcher = view ? object_attr_getobj(view, patchersym) : nullptr;
    symbol *name_space = patcher ? object_attr_getsym(patcher, classnamespace) : nullptr;
    // Without a view, a patcher or a nonempty namespace name, the class is looked up among the
    // boxes.
    objectPopup(name_space && name_space->name[0] ? name_space : _common_symbols->s_box, classname);
    startTimer(kClearMilliseconds);
    menuOpen = false;
    // The clue goes when the menu closes, whether or not something was chosen.
    expire();
}

void PatcherFrameInfoComponent::objectPopup(symbol *name_space, symbol *classname)
{
    static symbol *const annotating = gensym("##annotating##");
    symbol *refname = classname, *helpname = classname;
    object *annotated = nullptr;
    // A lookup result of 0 means the entry was found; otherwise reference and help both keep the
    // class name.
    if (object *view = frame.getActivePatcherview(); view && object_obex_lookup(view, annotating, &annotated) == 0) {
        char name[kReferenceNameCapacity] = "";
        interface_help_object_getrefpagefilename(annotated, name);
        // Made into a symbol before the same buffer is used for the help file name.
        refname = gensym(name);
        interface_help_object_gethelpfilename(annotated, name);
        helpname = gensym(name);
    }
    t_jpopupmenu *menu = nullptr;
    _linklist *seealso = nullptr;
    interface_help_tabmenu_makeobjectmenu(name_space, classname, refname, 1, &menu, &seealso);
    if (menu)
        run_help_menu(menu, seealso, getScreenBounds(), HelpMenuPlace::above, classname, helpname, refname);
}

}  // namespace vorl::views
