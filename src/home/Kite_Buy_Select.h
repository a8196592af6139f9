// The kite and reel shop of the home scene: shows the prices and the item pictures
// of the player's country, sells items for coins behind a confirmation, remembers
// the chosen kite and reel per country, scrolls the front tab to the chosen item
// and highlights the chosen card of each tab. Lives on "Main Camera" with HomeScreen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace eng {
class Object;
class Text;
class Image;
class Texture;
class RectTransform;
class UiParticleBurst;
}  // namespace eng

class Kite_Buy_Select : public eng::Behaviour {
  public:
    // Item buttons and their selection frames; element i is item i+1.
    std::vector<eng::Object*> Kite_BTN_Obj, SelectedKite_Obj, Reel_BTN_Obj, SelectedReel_Obj;
    // Prices in coins, set by the scene.
    std::vector<int> Kite_Buy_Value, Reel_Buy_Value;
    // The price labels.
    std::vector<eng::Text*> Kite_Buy_Value_TXT, Reel_Buy_Value_TXT;
    // The price-and-buy badges, shown on items not owned yet.
    std::vector<eng::Object*> Kite_Buy_BTN, Reel_Buy_BTN;
    // The purchase confirmation and the not-enough-coins dialogs.
    eng::Object* Buy_Confirm_Can = nullptr;
    eng::Object* Not_EnoughCoin_Can = nullptr;
    // The pictures on the kite cards.
    std::vector<eng::Image*> Kite_Img;
    // Kite pictures of country 1 and country 2.
    std::vector<std::shared_ptr<const eng::Texture>> Kite_Texture_Img_India;
    std::vector<std::shared_ptr<const eng::Texture>> Kite_Texture_Img_Pakistan;
    // Reel textures kept by the scene; the shop does not read them.
    std::vector<std::shared_ptr<const eng::Texture>> Reel_IMG;
    // The pictures on the reel cards.
    std::vector<eng::Image*> Reel_RawImg;
    // Reel pictures of country 1 and country 2.
    std::vector<std::shared_ptr<const eng::Texture>> Reel_Texture_Img_India;
    std::vector<std::shared_ptr<const eng::Texture>> Reel_Texture_Img_China;
    // The kite and reel tapped last (from 1), and which kind was tapped last (1 kite, 2 reel).
    int Kite_Index = 1;
    int Reel_Index = 1;
    int Click_Index = 1;
    // The burst played on a purchase, and the look it throws (texture = the bought item).
    eng::UiParticleBurst* Buy_Obj_Particle = nullptr;
    eng::Material buy_Matirial;
    // The scrolling content rects of the two tabs.
    eng::RectTransform* Kite_Panel_Scroll = nullptr;
    eng::RectTransform* Reel_Panel_Scroll = nullptr;
    // The scroll target (left offset) of the front tab.
    float lft_riht = 0;
    // Kept with the scroll fields; nothing reads them.
    float xx = 1;
    float yy = 80;
    bool isBackPressed = false;
    // A scroll towards lft_riht is running.
    bool isnextpress = false;
    // The tab in front: 1 kites, 2 reels (set by HomeScreen::ChangePanel).
    int Kite_reel_Scroll_Index = 1;

    // Price labels, pictures and badges for the stored country.
    void on_start() override;
    // Runs the scroll and keeps the chosen card of each tab highlighted.
    void on_frame() override;

    // Scrolls the front tab so that its chosen item is in view.
    void Selected_Kite_Reel_Animation();
    // Shows the buy badge on every item not owned and sets the country's pictures.
    void check_Buy_Or_Not();
    // Tap on kite `val` (from 1): select it when owned, else ask to buy or say it is too dear.
    void BT_Kite_Select(int val);
    // Tap on reel `val` (from 1), as BT_Kite_Select.
    void BT_Reel_Select(int val);
    // The confirmation's yes: buys the item tapped last when it is still affordable.
    void BT_Kite_BUY_YES();
    // Closing a shop dialog: the native ad of the tab that was tapped.
    void BT_ShowNativeADS_KiteReelScreen();
    // 500 coins at once, no video (kept from the design, bound to no button).
    void WatchVideo_TO_FreeCoin();
    // The click sound.
    void BT_ButtonClick_Sound();
    // The alert sound.
    void BT_Alert_Sound();

    // The scroll target (left offset) for a chosen item s: 0 for items 1 and 2.
    static float Scroll_Target(int s);
    // The width the content sticks out past the viewport: right offset = target + this.
    static constexpr float kScrollSpan = 3850;

  private:
    // The stored country, as key names use it.
    int country() const;
    // The country's pictures on every card.
    void apply_pictures();
    // Frame and enlarge the chosen card of one tab.
    void highlight(const std::string& key, const std::vector<eng::Object*>& frames,
                   const std::vector<eng::Object*>& buttons);
    // Select an owned item, or open the dialog that fits the coins.
    void tap(bool kite, int val);
    // Sell item n of a kind when it is still unowned and affordable.
    void buy(bool kite, int n);
};
