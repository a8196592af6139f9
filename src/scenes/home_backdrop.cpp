#include "scenes/home_backdrop.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/render/sway_tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scenes/art/home_art.h"

eng::Object& build_home_backdrop(eng::Scene& s, eng::Object& canvas) {
    eng::Object& bg = s.create("Home_BG", &canvas);
    bg.add<eng::RectTransform>().stretch();
    auto& bgi = bg.add<eng::Image>(eng::Color{1, 1, 1, 1});
    bgi.texture = home_art::background();
    bgi.raycast_target = false;

    // Each kite rocks about the end of its line, hidden under the sail, so the line
    // painted on the backdrop stays tied on. Bigger (nearer) kites swing wider and
    // slower; the periods and starting points differ so no two move together.
    int n = 0;
    for (const home_art::BackdropKite& k : home_art::backdrop_kites()) {
        ++n;
        eng::Object& kite = s.create("Home_Sky_Kite_" + std::to_string(n), &bg);
        auto& rt = kite.add<eng::RectTransform>();
        rt.set_anchors({0, 0}, {0, 0});
        rt.pivot = k.pivot;
        rt.anchored_position = k.centre;
        rt.size_delta = k.size;
        auto& img = kite.add<eng::Image>(eng::Color{1, 1, 1, 1});
        img.texture = k.picture;
        img.raycast_target = false;
        kite.set_local_euler({0, 0, k.tilt});
        const float near = k.size.y / 240.0f;  // about 1 for the biggest kite
        kite.add<eng::SwayTween>(4 + 3 * near,
                                 2.6f + 1.4f * near + 0.17f * static_cast<float>(n % 4),
                                 0.37f * static_cast<float>(n));
    }
    return bg;
}
