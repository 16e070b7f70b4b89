// patcher_toolbar_item_paint.cpp: a toolbar item's icons and how it paints them: in the colours of its
// state and its window's, its artwork's opaque black becoming the item's colour and its opaque white the
// toolbar's background, with a glow while a glowing command is on, and a marker for an item with a menu.
#include <cmath>
#include <cstring>

#include "graphics/context/jgraphics_juce.h"
#include "graphics/svg/jsvg.h"
#include "views/glue/ui_event_scope.h"
#include "views/toolbars/patcher_toolbar_component.h"
#include "views/toolbars/patcher_toolbar_item.h"
#include "views/windows/jcolor_juce.h"
#include "vorl/attribute.h"
#include "vorl/commonsyms.h"
#include "vorl/message.h"
#include "vorl/path.h"

namespace vorl::views {

namespace {

constexpr float kGlowRadius = 3.9f;
constexpr float kGlowOpacity = 0.2f;

bool named(symbol *s) { return s && s->name[0]; }

}  // namespace

// An icon is a file in the application's "interfaces" folder, where the interface description lies;
// one found nowhere there is looked for anywhere on the search path.
std::unique_ptr<juce::Drawable> PatcherToolbarItemComponent::createDrawableForIcon(symbol *name)
{
    // Null stands for no icon, and painting then falls back to the command's label.
    if (!named(name))
        return nullptr;
    char file[VORL_PATH_CHARS] = {};
    // The buffer starts zeroed and its last byte is never written, so a name that is too long is
    // cut but still terminated.
    std::strncpy(file, name->name, sizeof file - 1);
    char native[VORL_PATH_CHARS] = {};
    short interfaces = 0;
    if (path_sysnameinpath("interfaces", &interfaces) == VORL_ERR_NONE &&
        path_toabsolutesystempath(interfaces, file, native) == VORL_ERR_NONE) {
        const juce::File beside(juce::String::fromUTF8(native));
        if (beside.existsAsFile())
            return graphics::drawable_from_file(beside);
    }
    short path = 0;
    uint32_t type = 0;
    // Both the search and the conversion to a system path must succeed, or the item goes without
    // an icon.
    if (locatefile_extended(file, &path, &type, nullptr, 0) != 0 ||
        path_toabsolutesystempath(path, file, native) != VORL_ERR_NONE)
        return nullptr;
    return graphics::drawable_from_file(juce::File(juce::String::fromUTF8(native)));
}

// "On" is a toggled item without a down icon: one with a down icon shows its state by the icon.
bool PatcherToolbarItemComponent::isOn() const { return getToggleState() && !downIcon; }

// The theme gives the colour unless the command's look names its own, which is a pair: the first
// for on, the second for off.
juce::Colour PatcherToolbarItemComponent::stateColour(bool on) const
{
    juce::Colour colour = theme_colour(on ? "toolbar_enabled_on" : "toolbar_enabled_off");
    symbol *own = desktop::menus::command_look(jtoolbaritem_getcommand(definition)).colour;
    if (named(own)) {
        // Both start as the theme's colour, so one that the lookup leaves unset keeps it.
        juce::Colour first = colour, second = colour;
        jcolor_getjucecolors(own, first, second);
        colour = on ? first : second;
    }
    return colour;
}

juce::Colour PatcherToolbarItemComponent::getIconColour() const
{
    // Being disabled outranks the state: an item that is on but disabled looks like any other
    // disabled one.
    if (!isEnabled())
        return theme_colour(toolbar.isWindowActive() ? "toolbar_disabled_active" : "toolbar_disabled_inactive");
    return stateColour(isOn());
}

juce::Colour PatcherToolbarItemComponent::getBackgroundColour() const
{
    return theme_colour(toolbar.isWindowActive() ? "toolbar_background_active" : "toolbar_background_inactive");
}

// The down icon is used only while toggled; a toggled item without one keeps its normal icon and
// shows the state by colour. The result belongs to the cached copy, so it holds only until a call
// that remakes it.
const juce::Drawable *PatcherToolbarItemComponent::getIconToDraw() const
{
    const juce::Drawable *source = getToggleState() && downIcon ? downIcon.get() : icon.get();
    if (!source)
        return nullptr;
    const juce::Colour iconColour = getIconColour(), background = getBackgroundColour();
    // The colours are looked up at every paint; the recoloured copy is made again only when they change.
    if (!remapped || remappedFrom != source || remappedIcon != iconColour || remappedBackground != background) {
        DrawableRemapper remapper(source);
        remapper.setMapColor(juce::Colours::black, iconColour);
        remapper.setMapColor(juce::Colours::white, background);
        remapped = remapper.createRemappedCopy();
        // These three and the background are what the cached copy was made from. The source can be
        // compared by address because both icons are loaded once, in the constructor.
        remappedFrom = source;
        remappedIcon = iconColour;
        remappedBackground = background;
    }
    return remapped.get();
}

bool PatcherToolbarItemComponent::drawsGlow() const
{
    // As isOn is false for an item with a down icon, such an item never glows, whatever its flags.
    return isEnabled() && isOn() && (definitionCommandFlags() & glowFlag) != 0;
}

// Needs a non-null command, which paintButtonArea checks before the call.
void PatcherToolbarItemComponent::paintLabel(juce::Graphics &g, int width, int height, juce::Colour colour) const
{
    symbol *label = jcommand_getlabel(command);
    if (!named(label))
        return;
    g.setColour(colour);
    g.setFont(juce::Font("Lato", 18.0f, juce::Font::bold));
    // At most two characters, so "Inspector" shows as "In". The scale of 1.0 keeps the letters
    // from being squeezed.
    g.drawFittedText(juce::String::fromUTF8(label->name).substring(0, 2), juce::Rectangle<int>(width, height).reduced(1),
                     juce::Justification::centred, 1, 1.0f);
}

void PatcherToolbarItemComponent::paintMenuMarker(juce::Graphics &g, int width, int height, juce::Colour colour) const
{
    const long commandFlags = definitionCommandFlags();
    if (!(commandFlags & menuMarkerFlag))
        return;
    // With this flag the marker shows only in a patcher whose class namespace is the box one;
    // without a view or a patcher there is none.
    if (commandFlags & markerOnlyInBoxFlag) {
        object *view = getActivePatcherview();
        object *patcher = view ? object_attr_getobj(view, gensym("patcher")) : nullptr;
        if (!patcher || object_attr_getsym(patcher, gensym("classnamespace")) != _common_symbols->s_box)
            return;
    }
    // The triangle stands on its tip at the middle of the bottom edge and grows with the height.
    // For an item 29 by 28, s is (28 - 16) / 4 = 3: the tip is at (14.5, 28) and the upper side
    // runs from 11.5 to 17.5 at y 25. At height 16 it has no size.
    const float s = (static_cast<float>(height) - 16.0f) * 0.25f, cx = static_cast<float>(width) / 2,
                h = static_cast<float>(height);
    juce::Path marker;
    marker.addTriangle(cx, h, cx - s, h - s, cx + s, h - s);
    g.setColour(colour);
    g.fillPath(marker);
}

// Paints from the bottom up: glow, icon or label, menu marker, then whatever the view adds.
void PatcherToolbarItemComponent::paintButtonArea(juce::Graphics &g, int width, int height, bool, bool)
{
    UiEventScope scope(UiEventKind::paint);
    const juce::Colour colour = getIconColour();
    if (const juce::Drawable *drawn = getIconToDraw()) {
        const juce::Rectangle<float> square = getContentCenterArea(static_cast<float>(width), static_cast<float>(height));
        if (drawsGlow()) {
            // The glow is made from an image in physical pixels, so that it stays sharp on a dense
            // display. An item 29 by 28 gives 58 by 56 at scale 2, and 44 by 42 at 1.5, rounded
            // up; at least 1 by 1, so that an empty area still gives a valid image.
            const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
            juce::Image image(juce::Image::ARGB, std::max(1, static_cast<int>(std::ceil(width * scale))),
                              std::max(1, static_cast<int>(std::ceil(height * scale))), true);
            {
                juce::Graphics offscreen(image);
                offscreen.addTransform(juce::AffineTransform::scale(scale));
                drawn->drawWithin(offscreen, square, juce::RectanglePlacement::centred, 1.0f);
            }
            if (!glow)
                glow = std::make_unique<juce::GlowEffect>();
            glow->setGlowProperties(kGlowRadius, stateColour(true));
            juce::Graphics::ScopedSaveState state(g);
            // Undoes the image's scale, so that its physical pixels land on the item's own size.
            // The saved state drops this transform at the end of the block, before the icon is
            // drawn.
            g.addTransform(juce::AffineTransform::scale(1.0f / scale));
            glow->applyEffect(image, g, scale, kGlowOpacity);
        }
        // Drawn over the glow at full opacity, and on its own when there is none.
        drawn->drawWithin(g, square, juce::RectanglePlacement::centred, 1.0f);
    } else if (command && !menu && !control) {
        paintLabel(g, width, height, colour);
    }
    // Drawn whether the item has an icon or not.
    paintMenuMarker(g, width, height, colour);
    static symbol *const paintovericon = gensym("paintovericon");
    object *view = getActivePatcherview();
    // Comes last, so the view can cover the icon and the marker. The flag can only be set when
    // there is a command, so its name can be taken without a check. The graphics context is passed
    // by address and is valid only during the call.
    if ((ownCommandFlags() & viewPaintsOverIconFlag) && view && zgetfn(view, paintovericon))
        object_method(view, paintovericon, jcommand_getname(command),
                      reinterpret_cast<void *>(static_cast<long>(toolbar.isWindowActive())),
                      reinterpret_cast<void *>(static_cast<long>(isEnabled())), &g, reinterpret_cast<void *>(long{width}),
                      reinterpret_cast<void *>(long{height}));
}

}  // namespace vorl::views
