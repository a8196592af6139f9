#include "presentation/Sound_Manager.h"

// The audio of the sound manager comes with the audio layer; until then the
// operations exist so that callers can be written against them.
void Sound_Manager::BG_Play() {}
void Sound_Manager::BG_Stop() {}
void Sound_Manager::PlayareaBG_Sound() {}
void Sound_Manager::Objective_Dialog_Music_Play() {}
void Sound_Manager::BT_CLICK_Sound() {}
void Sound_Manager::Alert_Open_Sound() {}
void Sound_Manager::BT_BUY_CLICK_Sound() {}
void Sound_Manager::LVL_Complete_Sound() {}
void Sound_Manager::GameOver_Sound() {}
void Sound_Manager::KaipoChe_Sound() {}
void Sound_Manager::Bhaibhai_Sound() {}
void Sound_Manager::CoinCollect_Sound() {}
