// patchline_cord.h: what a cord view asks of its patch cord. The cord paints, measures and hit-tests
// itself and keeps its drawing path; the views reach all of that through these calls only, so that how
// the cord builds its path stays the cord's own.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include "vorl/jgraphics.h"
#include "vorl/object.h"

namespace vorl::views::cord {

// "getbounds": the extent of the cord's path in canvas coordinates; a zero rectangle without a path.
t_rect bounds(object *line);
// "hittest" with a canvas rectangle: the segment the rectangle meets, -1 for none; false when the cord
// cannot answer.
bool hittest(object *line, t_rect r, long &segment);
// "paint" into the view's current drawing context.
void paint(object *line, object *patcherView, bool selected, bool mouseOver);
// The cord's drawing path and its stroked outline, both the cord's own (built when absent; may be
// null).
t_jpath *path(object *line);
t_jpath *strokedPath(object *line);
// Whether the cord paints as a multichannel signal.
bool isMultichannelSignal(object *line);
// The colour the cord paints in ("paintcolor"); black when the cord does not say.
juce::Colour paintColour(object *line);
// The cord's points, start to end ("allpoints"), as (x, y) pairs.
juce::Array<juce::Point<double>> allPoints(object *line);

}  // namespace vorl::views::cord
