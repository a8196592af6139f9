/*
 * Runs the account form: checks what was typed, sends it to the service and shows any refusal as a
 * sentence in capitals. Both buttons lead to Submit, which locks the controls and hands the link a
 * request and a completion. The completion ends in Finish, which unlocks the controls and either
 * shows the problem or closes the dialog. The waiting_ flag ties these together: it blocks a
 * further Submit and keeps the spinner turning.
 */
#include "social/account_dialog.h"

#include <iostream>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "social/social_link.h"

namespace {

// The service's own rules, checked here first so that a slip costs no request.
constexpr size_t kMinPassword = 8;
constexpr size_t kMaxPassword = 128;

// Strips spaces only, not tabs. "  ann lee " has its first other character at 2 and its last at 8,
// so 7 characters remain: "ann lee".
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

std::string AccountDialog::Entry_Problem(const std::string& name, const std::string& password,
                                         bool create) {
    if (trimmed(name).empty()) return "TYPE YOUR ACCOUNT NAME.";
    if (password.empty()) return "TYPE YOUR PASSWORD.";
    // The minimum applies to new accounts only; at login a short password goes to the service,
    // which decides. Lengths of exactly 8 and 128 pass.
    if (create && password.size() < kMinPassword) return "A PASSWORD NEEDS AT LEAST 8 CHARACTERS.";
    if (password.size() > kMaxPassword) return "THAT PASSWORD IS TOO LONG.";
    return "";
}

std::string AccountDialog::Problem_Text(const eng::SocialResult& r) {
    if (r.ok()) return "";
    const std::string& code = r.error_code;
    if (r.status == 0 || code == "unreachable")
        return "THE ACCOUNT SERVICE DOES NOT ANSWER. CHECK THE CONNECTION AND TRY AGAIN.";
    if (code == "wrong_password") return "WRONG NAME OR PASSWORD.";
    if (code == "name_taken") return "THAT NAME IS TAKEN. PICK ANOTHER ONE.";
    if (code == "too_many_attempts") return "TOO MANY TRIES. WAIT A LITTLE, THEN TRY AGAIN.";
    if (code == "too_many_accounts") return "TOO MANY NEW ACCOUNTS FROM HERE. TRY AGAIN LATER.";
    if (code == "rate_limited" || code == "busy") return "THE SERVICE IS BUSY. TRY AGAIN SOON.";
    // The service's sentence says exactly what its rules refused (a name's characters, say).
    if ((code == "bad_name" || code == "bad_password") && !r.error_message.empty()) {
        // Works on a copy, since the result is const, and raises only a to z, leaving the bytes of
        // other letters as they are.
        std::string s = r.error_message;
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return s + ".";
    }
    // Without a code the status stands in, as in "SOMETHING WENT WRONG (500). TRY AGAIN."
    return "SOMETHING WENT WRONG (" + (code.empty() ? std::to_string(r.status) : code) +
           "). TRY AGAIN.";
}

void AccountDialog::Open(const std::string& name) {
    object().set_active(true);
    if (Name_Input) Name_Input->set_text(name);
    if (Password_Input) Password_Input->set_text("");
    Say("");
    Set_Waiting(false);
}

void AccountDialog::Close() {
    // A request on its way still lands: its login is kept even with the dialog gone.
    object().set_active(false);
}

void AccountDialog::BT_Account_Login_Click() {
    Submit(false);
}

void AccountDialog::BT_Account_Create_Click() {
    Submit(true);
}

void AccountDialog::Submit(bool create) {
    // Checked here as well as by disabling the buttons, because either button pointer may be null.
    if (waiting_) return;
    // The name loses its outer spaces, but the password is sent exactly as typed. A missing input
    // reads as empty and is stopped by Entry_Problem.
    const std::string name = trimmed(Name_Input ? Name_Input->text() : "");
    const std::string password = Password_Input ? Password_Input->text() : "";
    if (std::string why = Entry_Problem(name, password, create); !why.empty()) {
        Say(why);
        return;
    }
    SocialLink* link = social_link();
    if (!link) {
        Say(Problem_Text({}));
        return;
    }
    Say("");
    Set_Waiting(true);
    // The completion holds a plain this, so it first locks this weak pointer and does nothing once
    // the object behind alive_ is gone.
    std::weak_ptr<int> alive = alive_;
    // The request captures copies of its values and no this, so it does not depend on the dialog
    // or on the input fields.
    link->call(
        [name, password, create](eng::SocialClient& c) {
            // Creating is followed by a login with the same entries. A refused creation, such as a
            // taken name, is returned at once and no login is tried.
            if (create) {
                eng::SocialResult made = c.create_account(name, password);
                if (!made.ok()) return made;
            }
            return c.login(name, password);
        },
        [this, alive](const eng::SocialResult& r) {
            if (alive.lock()) Finish(r);
        });
}

void AccountDialog::Finish(const eng::SocialResult& result) {
    // Comes before the branch because both outcomes need the controls back; after a refusal the
    // dialog stays open with the entries still in place.
    Set_Waiting(false);
    if (!result.ok()) {
        // The code only: the answer never carries the password, but the log is no place
        // for anything of a login.
        std::clog << "the account service refused: " << result.error_code << " (" << result.status
                  << ")\n";
        Say(Problem_Text(result));
        if (On_Result) On_Result(result);
        return;
    }
    if (Password_Input) Password_Input->set_text("");
    Close();
    // Called last, so the handler finds the dialog closed and may open it again without Close
    // undoing that.
    if (On_Result) On_Result(result);
}

void AccountDialog::Set_Waiting(bool on) {
    waiting_ = on;
    if (Account_Spinner) Account_Spinner->set_active(on);
    for (eng::Button* b : {BT_Account_Login, BT_Account_Create})
        if (b) b->set_interactable(!on);
    if (Name_Input) Name_Input->interactable = !on;
    if (Password_Input) Password_Input->interactable = !on;
}

void AccountDialog::Say(const std::string& problem) {
    if (Account_Error_TXT) Account_Error_TXT->set_text(problem);
}

void AccountDialog::on_frame() {
    if (!waiting_ || !Account_Spinner) return;
    eng::Engine* e = eng::Engine::current();
    // With no current engine a frame counts as 1/60 second. Scaling by dt keeps the turning rate
    // independent of the frame rate: a speed of 180 would give 3 per such frame.
    const float dt = e ? static_cast<float>(e->time().real_delta()) : 1.0f / 60;
    eng::Vec3 r = Account_Spinner->local_euler();
    r.z -= Spin_Speed * dt;
    Account_Spinner->set_local_euler(r);
}
