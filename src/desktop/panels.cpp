// panels.cpp: the font panel and the colour panel, each one window for the process. A font chosen in
// the font panel becomes the global object "vorl"'s attributes "fontpanelfontname", "fontpanelfontsize"
// and "fontpanelfontcolor", which the font tools watch; a colour chosen in the colour panel is sent as
// "colorchanged" to the object that asked for the panel. Colours the program sets itself are never
// sent back.
#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <memory>

#include "desktop/desktop.h"
#include "graphics/fonts/jfont.h"
#include "vorl/attribute.h"
#include "vorl/core.h"
#include "vorl/message.h"
#include "vorl/symbol.h"

namespace {

juce::Colour to_colour(const t_jrgba &c)
{
    // JUCE clamps each component to 0..1 and keeps it in eight bits, so 0.2 is stored as 51 and
    // reads back as 51/255, while a value such as 0.3 comes back slightly changed.
    return juce::Colour::fromFloatRGBA(static_cast<float>(c.red), static_cast<float>(c.green),
                                       static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

// ---- The font panel.

// Whether a family is known: installed, or drawn by a face of its own (Arial by Liberation Sans)
// rather than by the face that stands in for any unknown name.
bool family_is_known(const juce::String &family)
{
    const juce::StringArray installed = juce::Font::findAllTypefaceNames();
    // The given name is matched without regard to case; the name of the drawing face further down
    // must match exactly.
    if (installed.contains(family, true))
        return true;
    const juce::String drawn_by = vorl::graphics::installed_family(family);
    return installed.contains(drawn_by) && drawn_by != vorl::graphics::installed_family("");
}

bool is_fixed_width(const juce::Font &font)
{
    // Only two glyphs are measured: widths of 3 and 9 mean proportional, equal widths mean fixed.
    // A font that gives "i" no width is never taken as fixed.
    const float narrow = font.getStringWidthFloat("i");
    return narrow > 0 && narrow == font.getStringWidthFloat("M");
}

struct FontSelection {
    // Stays false until cocoa_utils_fontpanel_setselection stores a selection; until then a click
    // in the list changes nothing.
    bool selected = false;
    juce::Font font;
    juce::Colour colour;
    bool fixed_width_only = false;
};

// Made on first use, so that no toolkit font exists before the toolkit is up (or in a program that never
// brings it up).
FontSelection &selected_font()
{
    static FontSelection selection;
    return selection;
}

void refresh_font_panel();

// A click on a row goes through selectedRowsChanged to fontpanel_choose, which updates the shared
// selection; show_selection carries that selection back to the list.
class FontPanel final : public juce::DocumentWindow, private juce::ListBoxModel {
public:
    FontPanel() : juce::DocumentWindow("Fonts", juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
    {
        // Read once per panel, so a font installed while the panel exists is not listed.
        families_ = juce::Font::findAllTypefaceNames();
        list_.setModel(this);
        list_.setSize(260, 320);
        // The list is a member, so the window must not delete it. The window takes its size from
        // the list, which therefore has to be sized first.
        setContentNonOwned(&list_, true);
        setUsingNativeTitleBar(false);
    }
    ~FontPanel() override { list_.setModel(nullptr); }
    void closeButtonPressed() override { setVisible(false); }
    // Shows the selected font's family selected.
    void show_selection()
    {
        const int row = families_.indexOf(selected_font().font.getTypefaceName(), true);
        // A family that is not listed, such as a substituted name, clears the selection instead of
        // leaving the previous row marked.
        if (row >= 0)
            list_.selectRow(row, false, true);
        else
            list_.deselectAllRows();
    }
    juce::ListBox &list() { return list_; }

private:
    int getNumRows() override { return families_.size(); }
    void paintListBoxItem(int row, juce::Graphics &g, int width, int height, bool selected) override
    {
        if (selected)
            g.fillAll(juce::Colours::lightblue);
        g.setColour(juce::Colours::black);
        g.drawText(families_[row], 4, 0, width - 8, height, juce::Justification::centredLeft);
    }
    void selectedRowsChanged(int row) override
    {
        // Clearing the list reports row -1, which is dropped here. A row whose name equals the
        // current font's is not passed on either, so showing that selection does not count as a
        // choice. The height is kept, since the list offers families only.
        if (row >= 0 && selected_font().selected && families_[row] != selected_font().font.getTypefaceName())
            vorl::graphics::fontpanel_choose(families_[row].toRawUTF8(), selected_font().font.getHeight());
    }

    juce::StringArray families_;
    juce::ListBox list_;
};

std::unique_ptr<FontPanel> s_font_panel;

// The panels' windows go at quit, while the toolkit is still up.
void close_panels_at_quit()
{
    // Both panels come here when they are made; the flag keeps the quit task from being installed
    // twice.
    static bool installed = false;
    if (!installed)
        quittask_install(
            [](void *) -> void * {
                vorl::graphics::panels_shutdown();
                return nullptr;
            },
            nullptr);
    installed = true;
}

FontPanel &font_panel()
{
    if (!s_font_panel) {
        s_font_panel = std::make_unique<FontPanel>();
        close_panels_at_quit();
    }
    return *s_font_panel;
}

void refresh_font_panel()
{
    // A selection may be set before the panel exists; it stays stored and is shown when the panel
    // opens.
    if (s_font_panel)
        s_font_panel->show_selection();
}

// ---- The colour panel.

class ColourPanel final : public juce::DocumentWindow, private juce::ChangeListener {
public:
    ColourPanel() : juce::DocumentWindow("Colors", juce::Colours::darkgrey, juce::DocumentWindow::closeButton)
    {
        setUsingNativeTitleBar(false);
        // Builds the first selector. The early return in show_alpha needs an existing selector, so
        // it does not apply here even though alpha_ is already true; from then on selector_ is not
        // null.
        show_alpha(true);
    }
    ~ColourPanel() override { selector_->removeChangeListener(this); }

    // Not owned. Each cocoa_utils_colorpanel_init replaces it, and while it is null nothing is
    // sent.
    object *receiver = nullptr;
    // On while the program sets the colour or passes a change on: changes arriving then are dropped.
    bool guard = false;

    juce::ColourSelector &selector() { return *selector_; }
    // The selector offers the alpha channel or not (made anew when that changes).
    void show_alpha(bool alpha)
    {
        if (selector_ && alpha == alpha_)
            return;
        // The new selector starts with the old one's colour, so switching the alpha channel does
        // not reset the choice; the first one starts white.
        const juce::Colour kept = selector_ ? selector_->getCurrentColour() : juce::Colours::white;
        if (selector_)
            selector_->removeChangeListener(this);
        const int alpha_flag = alpha ? juce::ColourSelector::showAlphaChannel : 0;
        selector_ = std::make_unique<juce::ColourSelector>(juce::ColourSelector::showColourAtTop |
                                                           juce::ColourSelector::showSliders |
                                                           juce::ColourSelector::showColourspace | alpha_flag);
        selector_->setSize(300, 360);
        // Set silently and before the listener is added, so rebuilding the selector is not
        // reported as a user's choice.
        selector_->setCurrentColour(kept, juce::dontSendNotification);
        selector_->addChangeListener(this);
        setContentNonOwned(selector_.get(), true);
        alpha_ = alpha;
    }
    void set_colour(const t_jrgba &colour)
    {
        guard = true;
        selector_->setCurrentColour(to_colour(colour), juce::dontSendNotification);
        guard = false;
    }
    void closeButtonPressed() override
    {
        setVisible(false);
        // Sent for the close button, after the window is hidden; the receiver stays set, so the
        // panel can be shown again for it.
        if (receiver)
            object_method(receiver, gensym("panelclosing"));
    }

private:
    void changeListenerCallback(juce::ChangeBroadcaster *) override
    {
        if (guard || !receiver)
            return;
        const juce::Colour c = selector_->getCurrentColour();
        // Red, green, blue, alpha from 0 to 1; opaque red is 1, 0, 0, 1. The array lives on this
        // stack frame, so the receiver must copy what it wants to keep.
        double components[4] = {c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha()};
        guard = true;
        object_method(receiver, gensym("colorchanged"), components);
        guard = false;
    }

    std::unique_ptr<juce::ColourSelector> selector_;
    bool alpha_ = true;
};

std::unique_ptr<ColourPanel> s_colour_panel;

}  // namespace

namespace vorl::graphics {

// Takes a family chosen by the user, stores it if allowed and publishes the resulting selection
// through the attributes. Without a stored selection or a family it does nothing.
void fontpanel_choose(const char *family, double size)
{
    FontSelection &selection = selected_font();
    if (!selection.selected || !family)
        return;
    const juce::Font chosen(juce::String::fromUTF8(family), static_cast<float>(size), juce::Font::plain);
    // With fixed width required, a proportional family is refused: the stored font stays, the
    // attributes are set again from it, and the list is moved back to its row.
    const bool refused = selection.fixed_width_only && !is_fixed_width(chosen);
    if (!refused)
        selection.font = chosen;
    if (auto *vorl = static_cast<object *>(gensym("vorl")->thing)) {
        object_attr_setsym(vorl, gensym("fontpanelfontname"), gensym(selection.font.getTypefaceName().toRawUTF8()));
        object_attr_setfloat(vorl, gensym("fontpanelfontsize"), selection.font.getHeight());
        const juce::Colour &c = selection.colour;
        double colour[4] = {c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue(), c.getFloatAlpha()};
        object_attr_setdouble_array(vorl, gensym("fontpanelfontcolor"), 4, colour);
    }
    // The call can come from inside the list's own selection callback, so the row is restored
    // later from the message loop. The refresh checks that the panel still exists by then.
    if (refused)
        juce::MessageManager::callAsync(refresh_font_panel);
}

juce::Component *fontpanel_window() { return s_font_panel.get(); }
juce::Component *colorpanel_window() { return s_colour_panel.get(); }
// The pointer is good only until the selector is rebuilt for a different alpha setting or the
// panels are shut down.
juce::ColourSelector *colorpanel_selector() { return s_colour_panel ? &s_colour_panel->selector() : nullptr; }
juce::ListBox *fontpanel_list() { return s_font_panel ? &s_font_panel->list() : nullptr; }

void panels_shutdown()
{
    s_font_panel.reset();
    s_colour_panel.reset();
    // Releases the font held in the static selection while the toolkit is still up, and clears its
    // selected flag.
    selected_font() = {};
}

}  // namespace vorl::graphics

void cocoa_utils_fontpanel_show(long flag)
{
    FontPanel &panel = font_panel();
    if (flag) {
        panel.addToDesktop();
        panel.setVisible(true);
        panel.toFront(true);
        // Picks up a selection stored before the panel was made.
        panel.show_selection();
    } else {
        panel.setVisible(false);
    }
}

long cocoa_utils_fontpanel_isvisible(void) { return s_font_panel && s_font_panel->isVisible() ? 1 : 0; }

void cocoa_utils_fontpanel_setselection(const char *name, const t_jrgba *colour, long fixed_width_only, long,
                                        double size)
{
    juce::String family = juce::String::fromUTF8(name ? name : "");
    if (!family_is_known(family))
        family = "Lucida Grande";
    // The selection is stored completely before the refresh, because selecting a row calls back
    // into the panel, which compares the row's name with this font. The attributes are not touched
    // here.
    selected_font().font = juce::Font(family, static_cast<float>(size), juce::Font::plain);
    selected_font().colour = colour ? to_colour(*colour) : juce::Colours::black;
    selected_font().fixed_width_only = fixed_width_only != 0;
    selected_font().selected = true;
    refresh_font_panel();
}

void cocoa_utils_colorpanel_init(object *receiver)
{
    if (!s_colour_panel) {
        s_colour_panel = std::make_unique<ColourPanel>();
        close_panels_at_quit();
    }
    s_colour_panel->receiver = receiver;
}

void cocoa_utils_colorpanel_show(const t_jrgba *colour, long show_alpha)
{
    if (!s_colour_panel)
        return;
    ColourPanel &panel = *s_colour_panel;
    // Comes before the colour is set: a selector without the alpha channel makes colours opaque,
    // so the colour has to go to the selector that will be shown.
    panel.show_alpha(show_alpha != 0);
    if (colour)
        panel.set_colour(*colour);
    panel.addToDesktop();
    panel.setVisible(true);
    panel.toFront(true);
}

void cocoa_utils_colorpanel_setcolor(const t_jrgba *colour)
{
    // While "colorchanged" is being delivered, a receiver that sets the colour in response is
    // ignored. Otherwise set_colour would switch the guard off before the delivery has ended.
    if (s_colour_panel && colour && !s_colour_panel->guard)
        s_colour_panel->set_colour(*colour);
}
