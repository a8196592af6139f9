/*
 * Paints one friend row as online or offline; each widget may be missing and is then skipped, so a
 * partly wired row works too.
 */
#include "online/FriendEntryScript.h"

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void FriendEntryScript::Set_Online(bool online) {
    if (statusIndicator)
        statusIndicator->color =
            online ? eng::Color{0.25f, 0.78f, 0.35f, 1} : eng::Color{0.86f, 0.22f, 0.25f, 1};
    if (statusIndicatorText) statusIndicatorText->set_text(online ? "ONLINE" : "OFFLINE");
    if (inviteButton) inviteButton->set_interactable(online);
}
