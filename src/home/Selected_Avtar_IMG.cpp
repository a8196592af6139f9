#include "home/Selected_Avtar_IMG.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"
#include "state/PrefKeys.h"

std::shared_ptr<const eng::Texture> Selected_Avtar_IMG::Avatar_Picture(int id) const {
    if (All_Avtar_Image.empty()) return nullptr;
    // A profile that never stored its default avatar reads 0: show the first one
    // rather than index before the set.
    if (id < 1 || id > static_cast<int>(All_Avtar_Image.size())) id = 1;
    return All_Avtar_Image[static_cast<size_t>(id - 1)];
}

void Selected_Avtar_IMG::Show_Selected_Avatar() {
    eng::Image* img = object().get<eng::Image>();
    if (!img || All_Avtar_Image.empty()) return;
    img->texture = Avatar_Picture(eng::prefs().get_int(keys::Selected_Avtar_ID));
}

void Selected_Avtar_IMG::on_start() {
    Show_Selected_Avatar();
}

void Selected_Avtar_IMG::on_enabled() {
    if (!Random_Change) return;
    if (cycle_ && eng::sequence_running(cycle_)) return;
    cycle_ = eng::start_sequence(*this, WaitFor_Avtar_Searching());
}

void Selected_Avtar_IMG::on_disabled() {
    // Hiding the object stops the cycle by itself; switching only the behaviour off must too.
    if (cycle_) eng::stop_sequence(cycle_);
    cycle_ = 0;
}

eng::Task Selected_Avtar_IMG::WaitFor_Avtar_Searching() {
    while (true) {
        co_await eng::wait(Cycle_Step);
        if (All_Avtar_Image.empty()) continue;
        if (TEMP_ID < 0 || TEMP_ID >= static_cast<int>(All_Avtar_Image.size())) TEMP_ID = 0;
        if (eng::Image* img = object().get<eng::Image>())
            img->texture = All_Avtar_Image[static_cast<size_t>(TEMP_ID)];
        ++TEMP_ID;
        if (TEMP_ID >= static_cast<int>(All_Avtar_Image.size())) TEMP_ID = 0;
    }
}
