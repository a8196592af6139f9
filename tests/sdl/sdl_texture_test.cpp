#include <gtest/gtest.h>

#include "platform/render/texture.h"
#include "sdl_test_image.h"

using namespace eng;
using namespace eng::testing;

namespace {

DrawList textured(const std::shared_ptr<const Texture>& tex) {
    DrawList list;
    list.clear_color = Color{0, 0, 0, 1};
    list.quad({0, 0}, {1920, 1080}, Color{1, 1, 1, 1}, tex);
    return list;
}

TEST(Textures, AreSampledWithTopLeftUvAtTheTopLeft) {
    // Left half red, right half blue, top row darker.
    auto tex = Texture::make(8, 8, [](float u, float v) {
        float k = v < 0.5f ? 0.5f : 1.0f;
        return u < 0.5f ? Color{k, 0, 0, 1} : Color{0, 0, k, 1};
    });
    Image img = render(textured(tex), 192, 108);
    EXPECT_TRUE(img.at(20, 90).near({255, 0, 0}, 6));
    EXPECT_TRUE(img.at(170, 90).near({0, 0, 255}, 6));
    EXPECT_TRUE(img.at(20, 15).near({128, 0, 0}, 6));
    EXPECT_TRUE(img.at(170, 15).near({0, 0, 128}, 6));
}

TEST(Textures, AreUploadedAgainOnlyWhenTheirVersionChanges) {
    std::string err;
    SdlRenderer* drawer = offscreen_renderer(&err);
    ASSERT_NE(drawer, nullptr) << err;
    auto tex = std::make_shared<Texture>(4, 4);
    tex->fill(Color{1, 0, 0, 1});
    long before = drawer->texture_uploads();

    Image first = render(textured(tex), 64, 36);
    EXPECT_TRUE(first.at(32, 18).near({255, 0, 0}));
    render(textured(tex), 64, 36);
    EXPECT_EQ(drawer->texture_uploads(), before + 1);

    tex->fill(Color{0, 1, 0, 1});  // a new version
    Image second = render(textured(tex), 64, 36);
    EXPECT_TRUE(second.at(32, 18).near({0, 255, 0}));
    EXPECT_EQ(drawer->texture_uploads(), before + 2);
}

TEST(Textures, DeadTexturesLeaveTheCache) {
    std::string err;
    SdlRenderer* drawer = offscreen_renderer(&err);
    ASSERT_NE(drawer, nullptr) << err;
    // Pictures other tests of this process drew may still be alive (the game's art keeps
    // some for good): count from what is held already.
    render(DrawList{}, 32, 18);
    const size_t before = drawer->textures_held();
    {
        auto tex = std::make_shared<Texture>(4, 4);
        render(textured(tex), 32, 18);
        EXPECT_EQ(drawer->textures_held(), before + 1);
    }
    render(DrawList{}, 32, 18);  // the next frame notices
    EXPECT_EQ(drawer->textures_held(), before);
}

}  // namespace
