/*
 * Stores the winner's two contact fields on each change, so submitting has nothing left to save
 * and only decides whether the form closes.
 */
#include "social/Get_UserDetail.h"

#include "platform/core/object.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/input_field.h"
#include "state/PrefKeys.h"

void Get_UserDetail::on_start() {
    if (Address)
        Address->add_on_value_changed(
            [](const std::string& s) { eng::prefs().set_string(keys::User_Address_Store, s); });
    if (Mobile_NO)
        Mobile_NO->add_on_value_changed(
            [](const std::string& s) { eng::prefs().set_string(keys::User_Mobile_Store, s); });
}

void Get_UserDetail::WinnerDataUpload() {
    // Nine characters leave the form open and ten close it, because the comparison below is
    // strict.
    if (!Mobile_NO || !UserDetail_Can) return;
    // Characters, not bytes: a number typed in another script counts as many digits.
    if (eng::utf8_length(Mobile_NO->text()) > kShortestRejectedMobile)
        UserDetail_Can->set_active(false);
}
