/*
 * Passes object creation, destruction and scene loads to the current engine, doing nothing when
 * there is none, and tells time from the local steady clock.
 */
#include "platform/net/offline_client.h"

#include <chrono>

#include "platform/core/engine.h"

namespace eng {

Object* OfflineClient::instantiate(std::string_view template_name, Vec3 position, Quat rotation,
                                   std::vector<RpcArg>) {
    Engine* e = Engine::current();
    return e ? e->instantiate(template_name, position, rotation) : nullptr;
}

void OfflineClient::destroy(Object& object) {
    if (Engine* e = Engine::current()) e->destroy(object);
}

double OfflineClient::network_time() const {
    // Set on the first call and shared by every instance, so the first reading is close to 0.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void OfflineClient::load_level(const std::string& scene) {
    if (Engine* e = Engine::current()) e->load_scene(scene);
}

}  // namespace eng
