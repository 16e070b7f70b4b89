// jgraphics_juce.h: the drawing interface's calls that take or give toolkit types, for the views that
// paint with it: contexts on a paint callback's Graphics, colour and matrix conversions, path objects
// as toolkit paths and surfaces as toolkit images, and the modifier keys, key codes, characters and
// command ids views pass between the toolkit and objects.
#pragma once

#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "vorl/jfont.h"
#include "vorl/jgraphics.h"
#include "vorl/jgraphics_values.h"

// A context drawing into a Graphics that stays the caller's (valid during one paint callback); width
// and height are the drawing area in device units, the size of a group pushed on it.
t_jgraphics *jgraphics_create_internal(juce::Graphics &graphics, const juce::AffineTransform &base, double width,
                                       double height);

// Each channel clamped to 0..1, times 255, rounded (ties to even after adding 1.5e-8); and back, / 255.
juce::Colour juce_color_from_jrgba(const t_jrgba *c);
t_jrgba jrgba_from_juce_color(juce::Colour colour);

// The theme colour of that name as toolkit colours: first from its colour, second from its second colour
// when it has one; red, green and blue times 255 truncated (so 0.999 gives 254), alpha as a fraction. A
// name that is no theme colour leaves both as they were, and a colour without a second leaves second.
void jcolor_getjucecolors(symbol *name, juce::Colour &first, juce::Colour &second);

// A fill specification as a toolkit fill over (x, y, w, h): the solid colour, or a linear gradient between
// its two points (the autogradient factor is not applied). From a dictionary, its "width" and "height"
// entries replace w and h.
void jgraphics_filltype_from_fillspec(t_fillspec *spec, double x, double y, double w, double h, juce::FillType &fill);
void jgraphics_filltype_from_dictionary(_dictionary *d, double x, double y, double w, double h, juce::FillType &fill);
// A path object is a toolkit path on the heap, handed out under the interface's opaque name.
juce::Path *jgraphics_juce_path_from_path(t_jpath *path);

juce::Image &jgraphics_image_from_surface(t_jsurface *s);
t_jsurface *jgraphics_image_surface_create_from_juce_image(juce::Image &image);

// Modifier masks each way (0x200, key repeat, only from the caller's repeat flag), under the Linux
// keyboard: Ctrl is the command key (0x1), Alt the option key (0x8), the right button the context
// click (0x80); the control bit (0x4) goes to the toolkit as Ctrl.
long vorl_modifiers_from_juce_modifier_keys(const juce::ModifierKeys &modifiers, long repeat);
juce::ModifierKeys juce_modifiers_from_vorl_modifiers(long mask);
long jkeyboard_getcurrentmodifiers();
// The windows report the modifier keys and the left button of each event, from which the key-state
// calls answer: Ctrl as the command key, Shift, Alt as the option key, and caps lock.
void jkeyboard_report_modifiers(const juce::ModifierKeys &modifiers);
// Letters as lower-case characters, special keys as codes from -2 down to -54, others unchanged.
long vorl_keycode_from_juce_keycode(long key);
long juce_keycode_from_vorl_keycode(long key);
// The character an object receives for a key press; 0 back for the characters that stand for keys.
long vorl_character_from_juce_keypress(const juce::KeyPress &key);
long juce_textcharacter_from_vorl_character(long character);
// Attributed text is the toolkit's own.
struct t_jstring : juce::AttributedString {};
juce::AttributedString &jstring_getjucestring(t_jstring *s);

// The toolkit's id of a standard edit command ("cut" ... "redo"), 0 for any other.
long jmenu_jucecommandid(symbol *command);

namespace vorl::graphics {

inline t_jpath *as_jpath(juce::Path *path) { return reinterpret_cast<t_jpath *>(path); }

// Fills the path object in the context's source as jgraphics_append_path then jgraphics_fill would. The
// coverage the renderer computes is kept with the object (until it is destroyed), so filling it again
// at the same place paints without computing it anew: for shapes that are painted on every repaint.
void fill_path_object(t_jgraphics *g, t_jpath *path);

// Matrices and toolkit transforms (single precision) each way.
juce::AffineTransform to_transform(const t_jgraphics_matrix &m);
t_jgraphics_matrix to_matrix(const juce::AffineTransform &t);

// The toolkit stroke of that thickness, join (0 miter, 1 round, other bevel) and cap (0 butt, 1 round,
// other square).
juce::PathStrokeType stroke_type(double thickness, int32_t join, int32_t cap);

}  // namespace vorl::graphics
