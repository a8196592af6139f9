// The moving picture at the heart of a local ad: the advertiser's sky over the
// rooftops with its motif (kites, a spool, a glass of tea, a festival sunrise, a
// sweet). It moves on the real clock, so an ad plays on while the game is frozen.
#pragma once

#include <vector>

#include "platform/ads/ad_creative.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {

class Object;
class RectTransform;

class AdIllustration : public Component {
  public:
    // Paints `creative`'s picture into `area` (an object with a rect) and returns
    // the component that moves it, attached to `area`.
    static AdIllustration& build(Object& area, const AdCreative& creative);

    // While true the picture holds still (a paused video).
    bool paused = false;
    // Real seconds the picture has moved.
    double elapsed() const { return t_; }

    // Moves every part for this frame's real time.
    void on_frame() override;

  private:
    // One moving part: how it sways, drifts or turns about where it was put.
    struct Mover {
        enum class Kind { Sway, Drift, Rise, Turn } kind = Kind::Sway;
        RectTransform* rt = nullptr;
        Vec2 base;        // anchored position as built
        Vec2 swing;       // sway amplitude; drift speed; rise height
        float speed = 1;  // cycles per second (Sway, Rise) or degrees per second (Turn)
        float phase = 0;  // 0..1 of a cycle
        float tilt = 0;   // sway's rotation amplitude, degrees
    };
    // A kite's line: a thin image from the kite's lower corner to a hand on a roof.
    struct Line {
        RectTransform* line = nullptr;
        RectTransform* kite = nullptr;
        Vec2 hand;
    };

    // Puts every moving part where the time moved so far has taken it.
    void place_parts();
    // A kite of `paper` and `trim` colours at `at`, with its line down to `hand`.
    Object& add_kite(Object& area, Vec2 at, float size, Color paper, Color trim, float phase,
                     Vec2 hand);

    std::vector<Mover> movers_;
    std::vector<Line> lines_;
    Vec2 size_;     // the area's size
    double t_ = 0;  // real seconds moved
};

}  // namespace eng
