// The flight strengths shared by every kite of the process: the player's taps raise them, the
// flight models, the fights and the HUD read them. `FlyingKite` derives from this.
#pragma once

struct FlightValues {
    // Dhil and Khech at rest: a kite just launched, no tap taken.
    static constexpr float kRestStrength = 10;

    // Current let-out strength; raised by Dhil taps, decays back to the minimum.
    static inline float Val_Dhil = 10;
    // Current pull strength; raised by Khech taps, decays back to the minimum.
    static inline float Val_Khech = 10;
    // Peak of Val_Dhil in the current tap burst (the HUD's speed figure).
    static inline float TEMP_Val_Dhil = 0;
    // Peak of Val_Khech in the current tap burst.
    static inline float TEMP_Val_Khech = 0;
    // 1 while the local player's kite is locked in a fight with another kite's line.
    static inline int KitePatch = 0;

    // Puts both strengths back to rest and forgets the burst's peaks (a new kite, a new game).
    static void rest_strengths() {
        Val_Dhil = Val_Khech = kRestStrength;
        TEMP_Val_Dhil = TEMP_Val_Khech = 0;
    }
};

// The line limit of the computer kites; `AI_FlyingKite` derives from this.
struct AiKiteLimits {
    // Longest line of the computer kites, in scene units; shared by every computer kite.
    static inline float distance_Limit = 200;
};
