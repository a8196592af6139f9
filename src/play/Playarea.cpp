#include "play/Playarea.h"

Playarea* Playarea::Instance = nullptr;
int Playarea::CHK_ALERT_OPEN = 0;
int Playarea::CHK_PauseALERT_OPEN = 0;
int Playarea::CHK_GameOver = 0;
int Playarea::CHK_ShowResult = 0;
float Playarea::timeLeft = 300;
float Playarea::timeCount = 0;
int Playarea::LVL_Earn_Coin = 100;

void Playarea::on_created() { Instance = this; }

void Playarea::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}
