// What every kite line does the same way: drawn from the flyer's hand to the kite,
// with a thin trigger box along it (where another kite cuts in) that stops 0.5
// units short of the kite, so a kite never touches its own line; and collapsed at
// the kite, untouchable, once the kite is lost.
#pragma once

#include "platform/core/math.h"

namespace eng {
class Object;
class LineRenderer;
}  // namespace eng

namespace Kite_Line {

// Draws `line` from `start` to `end`, turns `start` toward `end` and gives the box on
// `start` a length of `length` and a square section `side` wide.
void Stretch(eng::LineRenderer* line, eng::Object& start, eng::Object& end, float length,
             float side);
// Puts both ends of `line` at `end`, turns `start` toward it and shrinks its box to nothing.
void Collapse(eng::LineRenderer* line, eng::Object* start, eng::Object& end);

}  // namespace Kite_Line
