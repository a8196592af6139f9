#include "presentation/NEW_Reward_Kite_Reel.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/image.h"
#include "state/PrefKeys.h"

void NEW_Reward_Kite_Reel::on_enabled() {
    if (shown_) return;
    shown_ = true;
    eng::PrefStore& p = eng::prefs();
    const int country = p.get_int(keys::IND_PAK_MODE_SELECT);
    const std::vector<std::shared_ptr<const eng::Texture>>* list =
        country == 2   ? &Kite_Texture_Img_Pakistan
        : country == 1 ? &Kite_Texture_Img_India
                       : nullptr;
    const int level = p.get_int(keys::LVL_NO);
    eng::Image* img = object().get<eng::Image>();
    // A level past the list's end has no picture: the image keeps the one it has.
    if (!list || !img || level < 0 || static_cast<size_t>(level) >= list->size()) return;
    img->texture = (*list)[static_cast<size_t>(level)];
}
