/*
 * Ties a panel's place in the UI's stack to its being shown: on_enabled() pushes it and remembers
 * the stack, and on_disabled() removes it from that same one.
 */
#include "platform/ui/closable_panel.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/panel_stack.h"
#include "platform/ui/ui_system.h"

namespace eng {

void ClosablePanel::close() {
    if (on_close)
        on_close();
    else
        object().set_active(false);
}

void ClosablePanel::on_enabled() {
    Engine* e = Engine::current();
    UiSystem* ui = e ? e->system<UiSystem>() : nullptr;
    if (!ui) return;
    stack_ = &ui->panels();
    stack_->push(*this);
}

void ClosablePanel::on_disabled() {
    if (stack_) stack_->remove(*this);
    stack_ = nullptr;
}

}  // namespace eng
