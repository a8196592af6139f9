// The services of a run, kept in one record: the store, the realtime client, input,
// the current engine and the device hooks the app plugs in (clipboard, browser,
// screen pictures, the network probe). Game code keeps reaching each through its
// own accessor (eng::prefs(), eng::multiplayer(), eng::input(), Engine::current(),
// eng::set_clipboard_text(), ...), which reads this record; the app and the tests
// set the services here, all at once, and get the previous ones back at once.
//
// A field left empty means "the default": the accessor answers as if nothing had
// been plugged in (an in-memory store, the offline client, the engine's own Input,
// the latest engine still alive, the in-process clipboard, ...). So a test fixture
// names only what it replaces:
//   eng::MemoryPrefStore store;
//   eng::ServicesScope services{{.prefs = &store, .multiplayer = &client}};
// and everything it does not name is the default for the scope's lifetime.
//
// Pointers are not owned. The types are only declared here: this folder sits below
// every other platform folder and includes none of them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace eng {

class Engine;
class Input;
class MultiplayerClient;
class PrefStore;
class Texture;
enum class Reachability;

// Puts text on the real clipboard; false when it could not.
using ClipboardHook = std::function<bool(const std::string& text)>;
// Opens an already checked http(s) address; false when it could not.
using UrlOpenerHook = std::function<bool(const std::string& url)>;
// Writes a PNG of the current frame to `path`; false with the reason in *error.
using ScreenCaptureHook = std::function<bool(const std::string& path, std::string* error)>;
// Decodes a picture file into a texture; nullptr when it cannot.
using ImageLoadHook = std::function<std::shared_ptr<Texture>(const std::string& path)>;
// Looks at the device's interfaces.
using ReachabilityProbe = std::function<Reachability()>;
// Switches the game window to fullscreen (true) or back; false when it could not.
using FullscreenHook = std::function<bool(bool on)>;

// Every field has an initializer, so a record names only what it sets.
struct Services {
    PrefStore* prefs = nullptr;                // empty: an in-memory store
    MultiplayerClient* multiplayer = nullptr;  // empty: the offline client
    Input* input = nullptr;                    // empty: the current engine's Input system
    Engine* engine = nullptr;                  // empty: the latest constructed engine still alive
    ClipboardHook clipboard{};                 // empty: the text is kept in the process only
    UrlOpenerHook url_opener{};                // empty: the address is only recorded
    ScreenCaptureHook screen_capture{};        // empty: nothing is captured
    ImageLoadHook image_load{};                // empty: no picture is decoded
    ReachabilityProbe reachability_probe{};    // empty: the real look at the interfaces
    FullscreenHook fullscreen{};               // empty: the wish is only recorded (no window)
};

// The record the accessors read.
const Services& services();
// Replaces every service at once (fields left empty go back to their defaults);
// returns the record it replaced.
Services set_services(Services record);
// Replaces one service and keeps the others (what the single-service setters such
// as set_prefs() do): set_service(&Services::prefs, &store).
template <class T>
void set_service(T Services::*field, std::type_identity_t<T> value) {
    Services record = services();
    record.*field = std::move(value);
    set_services(std::move(record));
}

// Sets a record for its own lifetime and puts the one it replaced back when it
// ends, so a test cannot leak its store or client into the next one. Scopes nest.
class ServicesScope {
  public:
    explicit ServicesScope(Services record) : previous_(set_services(std::move(record))) {}
    ~ServicesScope() { set_services(std::move(previous_)); }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

  private:
    Services previous_;
};

}  // namespace eng
