// The account dialog: log in to the game's own account, or create one, with a name and a
// password. Checks what it can before asking the service, shows a spinner and locks its
// buttons while the service answers, and says plainly what went wrong.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/social/social_client.h"

namespace eng {
class Button;
class InputField;
class Object;
class Text;
}  // namespace eng

class AccountDialog : public eng::Behaviour {
  public:
    // --- scene objects ---
    eng::InputField* Name_Input = nullptr;
    eng::InputField* Password_Input = nullptr;
    // The sentence of the last problem, "" when there is none.
    eng::Text* Account_Error_TXT = nullptr;
    // Turns while a request is on its way.
    eng::Object* Account_Spinner = nullptr;
    eng::Button* BT_Account_Login = nullptr;
    eng::Button* BT_Account_Create = nullptr;
    eng::Button* BT_Account_Close = nullptr;

    // Hears a successful login (also the one that follows a new account).
    std::function<void(const eng::SocialResult&)> On_Result;

    // Degrees a second the spinner turns.
    static constexpr float Spin_Speed = 270;

    // Shows the dialog empty, the name field filled with `name`.
    void Open(const std::string& name = "");
    void Close();
    // The two buttons: log in, or make the account and then log in.
    void BT_Account_Login_Click();
    void BT_Account_Create_Click();
    // A request is on its way.
    bool waiting() const { return waiting_; }
    // The player types again: the last problem is taken away.
    void On_Typing() { Say(""); }

    // What a player reads for a refused request ("" for a success).
    static std::string Problem_Text(const eng::SocialResult& result);
    // What is wrong with the typed name and password before anything is sent ("" when
    // nothing is); a new account asks more of the password.
    static std::string Entry_Problem(const std::string& name, const std::string& password,
                                     bool create);

    void on_frame() override;

  private:
    void Submit(bool create);
    void Finish(const eng::SocialResult& result);
    void Set_Waiting(bool on);
    void Say(const std::string& problem);

    bool waiting_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
