// Where a watched rewarded video's reward goes. The screens that can take one
// register while they exist: the home screen its coin and spin payout
// (`FB_Reward_Call`), a play scene its revival (`Video_Done_To_Life_Increase`).
// The ad facade hands the reward back to the home screen first, then to the play
// scene; only one of them exists at a time, so a video pays one or the other.
#pragma once

#include <cstdint>
#include <functional>

class Video_Reward_Hand_Back {
  public:
    // The screens that take rewards, in the order they are paid.
    enum class Screen { Home, Play };
    using Receiver = std::function<void()>;

    // A screen's place in the hand-back; it is given up when this is destroyed (a
    // behaviour keeps it as a member) or released. A later registration of the same
    // screen replaces an earlier one.
    class Registration {
      public:
        Registration() = default;
        Registration(Registration&& o) noexcept;
        Registration& operator=(Registration&& o) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();
        // Gives the place up now.
        void Release();
        // Whether this registration is the one the screen's rewards go to.
        bool Active() const;

      private:
        friend class Video_Reward_Hand_Back;
        Registration(Screen s, uint64_t id) : screen_(s), id_(id) {}
        Screen screen_ = Screen::Home;
        uint64_t id_ = 0;  // 0: holds no place
    };

    // The home screen's payout, while the home screen exists.
    static Registration Register_Home(Receiver fb_reward_call);
    // The play scene's revival, while the play scene exists.
    static Registration Register_Play(Receiver video_done_to_life_increase);
    // Whether a screen has a receiver now.
    static bool Has_Receiver(Screen s);
    // Pays a watched video: the home screen's receiver, then the play scene's, each
    // if registered. Returns how many took it.
    static int Hand_Back();

  private:
    // Gives screen `s` to receiver `r`, replacing an earlier one.
    static Registration Register(Screen s, Receiver r);
};
