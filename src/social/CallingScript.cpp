/*
 * Publishes the first holder created as Instance; later ones leave it in place.
 */
#include "social/CallingScript.h"

CallingScript* CallingScript::Instance = nullptr;

void CallingScript::ButtonCalling(int /*value*/) {}

void CallingScript::on_created() {
    if (!Instance) Instance = this;
}

void CallingScript::on_destroyed() {
    if (Instance == this) Instance = nullptr;
}
