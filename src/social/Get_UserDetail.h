// The winner's contact form: the address and mobile number the winner types in are
// stored as they change ("User_Address_Store", "User_Mobile_Store"); the submit
// button closes the form once the mobile number is long enough. Nothing is sent
// anywhere (no winner service exists in this build).
#pragma once

#include <string>

#include "platform/core/component.h"

namespace eng {
class InputField;
class Object;
}  // namespace eng

class Get_UserDetail : public eng::Behaviour {
  public:
    // The two fields of the form.
    eng::InputField* Address = nullptr;
    eng::InputField* Mobile_NO = nullptr;
    // The service address for winner details (a scene setting, not used).
    std::string winnerDataSendLink;
    // The form's panel.
    eng::Object* UserDetail_Can = nullptr;

    // A mobile number needs more characters than this before the form closes.
    static constexpr int kShortestRejectedMobile = 9;

    // The submit button: closes the form when the mobile number has 10 characters or more.
    void WinnerDataUpload();

    // Listens to both fields.
    void on_start() override;
};
