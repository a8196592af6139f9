// The country and avatar displays: themed elements, the flag and the avatar picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "home/IND_PAK_UI.h"
#include "home/Selected_Avtar_IMG.h"
#include "home/Selected_Country_Flag.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/PrefKeys.h"

namespace {

using Picture = std::shared_ptr<const eng::Texture>;

Picture tex() {
    return std::make_shared<eng::Texture>(2, 2);
}

struct CountryAvatarTest : testing::Test {
    eng::MemoryPrefStore store;
    eng::ServicesScope services{{.prefs = &store}};
    eng::Engine engine;

    // Switches every element off and on, as the home screen does after a country change.
    static void reenable(const std::vector<IND_PAK_UI*>& all) {
        for (IND_PAK_UI* ui : all) {
            ui->set_enabled(false);
            ui->set_enabled(true);
        }
    }
};

const eng::Color kIndia{1.0f, 0.6f, 0.2f, 1};
const eng::Color kPakistan{0.1f, 0.6f, 0.3f, 1};

TEST_F(CountryAvatarTest, CountrySwitchWithReenableTurnsEveryThemedElementToTheSecondLook) {
    store.set_int(keys::IND_PAK_MODE_SELECT, 1);
    const Picture raw[3] = {tex(), tex(), tex()};
    const Picture spr[2] = {tex(), tex()};
    const Picture own = tex();

    auto& raw_img = engine.create("Raw").add<eng::Image>();
    auto& raw_ui = raw_img.object().add<IND_PAK_UI>();
    raw_ui.All_Img = {raw[0], raw[1], raw[2]};
    auto& spr_img = engine.create("Sprite").add<eng::Image>();
    auto& spr_ui = spr_img.object().add<IND_PAK_UI>();
    spr_ui.All_Sprite = {spr[0], spr[1]};
    auto& label = engine.create("Label").add<eng::Text>("INDIA");
    auto& text_ui = label.object().add<IND_PAK_UI>();
    text_ui.Color_For_IND = kIndia;
    text_ui.Color_For_PAK = kPakistan;
    // Nothing to take a look from: an image with its own picture, no arrays, no text.
    auto& plain_img = engine.create("Plain").add<eng::Image>();
    plain_img.texture = own;
    auto& plain_ui = plain_img.object().add<IND_PAK_UI>();
    std::vector<IND_PAK_UI*> all = {&raw_ui, &spr_ui, &text_ui, &plain_ui};
    for (IND_PAK_UI* ui : all) ui->Validate_Components();
    EXPECT_TRUE(raw_ui.M_RawImage);
    EXPECT_TRUE(spr_ui.M_Image);
    EXPECT_TRUE(text_ui.M_TEXT);
    EXPECT_FALSE(plain_ui.M_RawImage || plain_ui.M_Image || plain_ui.M_TEXT);

    reenable(all);
    EXPECT_EQ(raw_img.texture, raw[0]);
    EXPECT_EQ(spr_img.texture, spr[0]);
    EXPECT_EQ(label.color, kIndia);

    store.set_int(keys::IND_PAK_MODE_SELECT, 2);
    // Nothing changes until the elements are switched off and on again.
    EXPECT_EQ(raw_img.texture, raw[0]);
    reenable(all);
    EXPECT_EQ(raw_img.texture, raw[1]);
    EXPECT_EQ(spr_img.texture, spr[1]);
    EXPECT_EQ(label.color, kPakistan);
    EXPECT_EQ(plain_img.texture, own);
    EXPECT_EQ(plain_img.color, eng::Color{});
}

TEST_F(CountryAvatarTest, AnyCountryButOneShowsTheSecondLookAndFlag) {
    const Picture looks[2] = {tex(), tex()};
    struct Case {
        int country;
        int look;
    };
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{0, 1}, Case{7, 1}}) {
        store.set_int(keys::IND_PAK_MODE_SELECT, c.country);
        auto& img = engine.create("Themed").add<eng::Image>();
        auto& ui = img.object().add<IND_PAK_UI>();
        ui.All_Img = {looks[0], looks[1]};
        ui.M_RawImage = true;
        ui.Apply_Country_Look();
        EXPECT_EQ(img.texture, looks[c.look]) << "country " << c.country;

        eng::Object& holder = engine.create("Flag");
        eng::Object& ind = engine.create("IND", &holder);
        eng::Object& pak = engine.create("PAK", &holder);
        holder.add<Selected_Country_Flag>().Ind_Pak_Flag = {&ind, &pak};
        engine.frames(1);
        EXPECT_EQ(ind.active_self(), c.look == 0) << "country " << c.country;
        EXPECT_EQ(pak.active_self(), c.look == 1) << "country " << c.country;
    }
}

struct AvatarPicture : CountryAvatarTest {
    std::vector<Picture> set = {tex(), tex(), tex(), tex()};
    eng::Image* img = nullptr;
    Selected_Avtar_IMG* avatar = nullptr;

    // Filled in while inactive, as a scene is built, then shown.
    void make(bool cycle) {
        eng::Object& o = engine.create("Avatar");
        o.set_active(false);
        img = &o.add<eng::Image>();
        avatar = &o.add<Selected_Avtar_IMG>();
        avatar->All_Avtar_Image = set;
        avatar->Random_Change = cycle;
        o.set_active(true);
    }
    // The avatar (1-based) the image shows, 0 for none of the set.
    int shown() const {
        for (size_t i = 0; i < set.size(); ++i)
            if (img->texture == set[i]) return static_cast<int>(i) + 1;
        return 0;
    }
};

TEST_F(AvatarPicture, ShowsTheStoredAvatarAndTheFirstForAnIdOutsideTheSet) {
    struct Case {
        int stored;
        int shown;
    };
    for (Case c : {Case{3, 3}, Case{1, 1}, Case{4, 4}, Case{0, 1}, Case{9, 1}}) {
        store.set_int(keys::Selected_Avtar_ID, c.stored);
        make(false);
        engine.frames(1);
        EXPECT_EQ(shown(), c.shown) << "stored " << c.stored;
        // Showing the first avatar for a 0 stores nothing: the lobby stores the default.
        EXPECT_EQ(store.get_int(keys::Selected_Avtar_ID), c.stored);
    }
}

TEST_F(AvatarPicture, SearchingCyclesEveryQuarterSecondAndResumesFromTempIdWhenShownAgain) {
    store.set_int(keys::Selected_Avtar_ID, 2);
    make(true);
    engine.frames(1);
    EXPECT_EQ(shown(), 2);  // the stored avatar until the first step
    // 15 frames of 1/60 s make each 0.25 s step.
    std::vector<int> seen;
    for (int step = 0; step < 6; ++step) {
        engine.frames(15);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    EXPECT_EQ(avatar->TEMP_ID, 2);

    avatar->object().set_active(false);
    engine.frames(60);
    EXPECT_EQ(avatar->TEMP_ID, 2);  // a hidden picture does not cycle
    avatar->object().set_active(true);
    engine.frames(14);
    EXPECT_EQ(shown(), 2);  // the new cycle waits its first 0.25 s
    engine.frames(1);
    EXPECT_EQ(shown(), 3);
    engine.frames(15);
    EXPECT_EQ(shown(), 4);
}

}  // namespace
