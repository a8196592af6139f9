// kite: the game. A window by default; --headless runs frames of exactly 1/60 s
// without one, for scripts and screenshots.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "ads/Ad_Settings.h"
#include "ads/Ads_Object.h"
#include "app/build_info.h"
#include "app/crash_report.h"
#include "app/data_files.h"
#include "app/embedded_server.h"
#include "app/embedded_social.h"
#include "app/frame_cap.h"
#include "app/game_values.h"
#include "app/log_file.h"
#include "app/log_tee.h"
#include "app/match_values.h"
#include "app/net_values.h"
#include "app/options.h"
#include "app/room_commands.h"
#include "online/NetworkHandler.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/backend/headless/command_registry.h"
#include "platform/backend/headless/frame_pacer.h"
#include "platform/backend/headless/script_runner.h"
#include "platform/backend/headless/value_registry.h"
#include "platform/backend/sdl/sdl_capture.h"
#include "platform/backend/sdl/sdl_image_io.h"
#include "platform/backend/sdl/sdl_mixer_backend.h"
#include "platform/backend/sdl/sdl_presenter.h"
#include "platform/backend/sdl/sdl_window.h"
#include "platform/backend/sdl/window_placement.h"
#include "platform/core/engine.h"
#include "platform/device/clipboard.h"
#include "platform/device/data_folder.h"
#include "platform/device/display_mode.h"
#include "platform/device/notice_banner.h"
#include "platform/device/reachability.h"
#include "platform/device/screen_capture.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/net/client_settings.h"
#include "platform/net/local_address.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/multiplayer_system.h"
#include "platform/net/room_client.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/pref_commit_system.h"
#include "platform/prefs/sqlite_pref_store.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_system.h"
#include "scenes/scene_registry.h"
#include "social/Tournament_Records.h"
#include "social/social_link.h"
#include "state/PlayState.h"
#include "state/PrefKeys.h"
#include "state/Store_Procedures.h"

namespace {

// Headless runs without a script stop after this many frames unless told otherwise.
constexpr int kDefaultHeadlessFrames = 600;
// A frame longer than this (a stall, a debugger) is played as this long, so the
// physics does not try to catch up seconds at once.
constexpr double kLongestFrame = 0.1;

struct Systems {
    eng::Input* input = nullptr;
    eng::RenderSystem* render = nullptr;
    eng::UiSystem* ui = nullptr;
    // Headless runs draw only when a screenshot asks for a picture.
    std::unique_ptr<eng::RenderSystem> on_demand_render;
};

Systems add_systems(eng::Engine& engine, bool draw_every_frame) {
    Systems sys;
    // Order matters within each hook: Input latches before the UI routes touches, and
    // the 3D pass clears and fills the draw list before the UI appends to it.
    sys.input = &engine.add_system<eng::Input>();
    if (draw_every_frame) {
        sys.render = &engine.add_system<eng::RenderSystem>();
    } else {
        sys.on_demand_render = std::make_unique<eng::RenderSystem>();
        sys.render = sys.on_demand_render.get();
    }
    sys.ui = &engine.add_system<eng::UiSystem>();
    if (draw_every_frame) sys.ui->set_draw_list(&sys.render->draw_list());
    engine.add_system<eng::PhysicsWorld>();
    return sys;
}

bool screenshot(eng::Engine& engine, Systems& sys, const Options& o, const std::string& path,
                std::string* error) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    if (sys.on_demand_render) {
        // The frame as the last frame left it: the 3D pass, then the UI on top.
        sys.render->layout_and_draw(engine);
        sys.ui->set_draw_list(&sys.render->draw_list());
        sys.ui->layout_and_draw(engine);
        sys.ui->set_draw_list(nullptr);
    }
    return eng::save_png(sys.render->draw_list(), o.width, o.height, path, error);
}

int run_headless(eng::Engine& engine, Systems& sys, const Options& o) {
    eng::ValueRegistry values;
    Register_Game_Values(values);
    register_net_values(values);
    register_match_values(values);
    eng::CommandRegistry commands;
    register_room_commands(commands);
    auto shot = [&](const std::string& path, std::string* error) {
        return screenshot(engine, sys, o, path, error);
    };
    // The game's own result screenshots are the same off-screen picture.
    eng::set_screen_capture_hook(shot);
    if (!o.script.empty()) {
        eng::ScriptRunner runner(engine, values, shot);
        // A scripted restart starts the game again where this run started it.
        runner.set_first_scene(o.scene);
        runner.set_commands(&commands);
        eng::ScriptResult r = runner.run_file(o.script);
        if (!r.ok) {
            std::cerr << r.message << "\n";
            return 1;
        }
        std::cout << "script " << o.script << ": every line held\n";
        return 0;
    }
    engine.load_scene_now(o.scene);
    engine.frames(o.frames > 0 ? o.frames : kDefaultHeadlessFrames);
    if (!o.screenshot.empty()) {
        std::string why;
        if (!shot(o.screenshot, &why)) {
            std::cerr << "screenshot failed: " << why << "\n";
            return 1;
        }
    }
    return 0;
}

// The window opens as the last run left it, unless --window asks for a size.
eng::SdlWindowOptions window_options(const Options& o, const std::string& placement_file) {
    eng::SdlWindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    if (auto last = eng::WindowPlacement::load(placement_file)) {
        if (!o.window_given) {
            wo.width = last->width;
            wo.height = last->height;
        }
        wo.has_position = last->has_position;
        wo.x = last->x;
        wo.y = last->y;
        wo.fullscreen = last->fullscreen;
        wo.maximized = last->maximized && !o.window_given;
    }
    if (const std::string data = game_data_folder(); !data.empty())
        wo.icon_path = data + "/icon.png";
    return wo;
}

int run_window(eng::Engine& engine, Systems& sys, const Options& o, eng::PrefCommitSystem& saves) {
    eng::SdlWindow window;
    const std::string placement_file = Profile_Folder(o) + "/window.conf";
    eng::SdlWindowOptions wo = window_options(o, placement_file);
    std::string why;
    if (!window.open(wo, &why)) {
        std::cerr << "kite: cannot open the game window: " << why << "\n"
                  << "(no display? try --headless)\n";
        return 1;
    }
    auto& presenter = engine.add_system<eng::SdlPresenter>(window);
    eng::set_screen_capture_hook([&presenter](const std::string& path, std::string* error) {
        return presenter.save_frame(path, error);
    });
    eng::set_clipboard_hook(
        [](const std::string& text) { return eng::sdl_set_clipboard_text(text); });
    eng::set_url_opener_hook(
        [](const std::string& url) { return eng::open_url_with_desktop(url); });
    eng::set_fullscreen_hook([&window](bool on) { return window.set_fullscreen(on); });
    window.on_pause_changed = [&engine, &saves](bool paused) {
        if (paused) {
            // The pause hooks may write (the time of leaving); what they wrote is saved at once.
            engine.app_paused();
            saves.commit_now();
        } else {
            engine.app_resumed();
        }
    };
    const eng::WindowPlacement opened = window.placement();
    std::clog << "kite: window " << opened.width << "x" << opened.height
              << (opened.fullscreen ? ", fullscreen" : "") << ", drawn by "
              << window.renderer_name() << "\n";
    // Vsync paces the loop when the driver honours it; the cap, a little above the
    // display's rate, only bites when it does not.
    const int hz = window.refresh_rate() > 0 ? window.refresh_rate() : 60;
    FrameCap cap(hz + hz / 10);
    engine.load_scene_now(o.scene);
    auto last = std::chrono::steady_clock::now();
    int frames = 0;
    while (window.pump(*sys.input) && !engine.quit_requested()) {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // F11 switches the window behind the game's back; its buttons show what it did.
        eng::report_fullscreen(window.fullscreen());
        engine.frame(std::min(dt, kLongestFrame));
        if (o.frames > 0 && ++frames >= o.frames) break;
        cap.wait();
    }
    eng::set_fullscreen_hook({});
    const eng::WindowPlacement left = window.placement();
    if (!left.save(placement_file))
        std::cerr << "kite: cannot keep the window's size in " << placement_file << "\n";
    std::clog << "kite: window left at " << left.width << "x" << left.height
              << (left.fullscreen ? ", fullscreen" : "") << "\n";
    engine.app_quit();
    saves.commit_now();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto opts = Parse_Options(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!opts) {
        std::cerr << "kite: " << error << "\n\n" << Options_Usage();
        return 2;
    }
    if (opts->help) {
        std::cout << Options_Usage() << "\nThis profile's log: " << Log_File_Path(*opts) << "\n";
        return 0;
    }
    if (opts->version) {
        std::cout << "kite " << kite_version() << " (build " << kite_build_id() << ")\n";
        return 0;
    }
    if (!opts->script.empty() && !std::filesystem::exists(opts->script)) {
        std::cerr << "kite: no script at " << opts->script << "\n";
        return 2;
    }

    // The log and a crash report go beside the save; a run without a save writes neither.
    // Static: a crash report may still quote it while the process exits.
    static LogFile log;
    std::unique_ptr<LogTee> tee;
    if (!opts->headless || !opts->profile.empty()) {
        std::string why;
        if (log.open(Log_File_Path(*opts), LogFile::kDefaultCap, LogFile::kDefaultKeep, &why))
            tee = std::make_unique<LogTee>(log);
        else
            std::cerr << "kite: no log file at " << Log_File_Path(*opts) << ": " << why << "\n";
        const std::string build = "version: " + kite_version() + "\nbuild id: " + kite_build_id();
        CrashReport::install(Crash_Report_Path(*opts), build, log.is_open() ? &log : nullptr);
        log.write("---- kite " + kite_version() + " (build " + kite_build_id() + ") starts\n");
    }

    // The save file lives in the profile folder; headless runs without --profile
    // (screenshots, quick checks) keep their state in memory so they never touch a
    // player's save.
    eng::SqlitePrefStore store;
    if (!opts->headless || !opts->profile.empty()) {
        const std::string folder = Profile_Folder(*opts);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (std::filesystem::path(folder) / "prefs.sqlite").string();
        eng::PrefOpenResult r = store.open(file);
        if (!r.moved_to.empty())
            std::cerr << "kite: the save file " << file << " could not be used (" << r.reason
                      << ").\nkite: it was moved to " << r.moved_to
                      << " and the game starts fresh.\n";
        else if (!r.ok)
            std::cerr << "kite: the save file " << file << " cannot be written now (" << r.reason
                      << "); the game plays on what it could read and keeps trying to save.\n";
    }
    eng::set_prefs(&store);
    eng::set_image_load_hook([](const std::string& path) { return eng::sdl_load_texture(path); });
    // Result screenshots go beside the save; headless runs without a profile keep theirs
    // in a temporary folder.
    if (!opts->headless || !opts->profile.empty())
        eng::set_persistent_data_path(Profile_Folder(*opts));
    // The home scene runs these when it starts. A run that starts elsewhere (a play
    // scene for a quick look, a test script) still needs a first run's coins and
    // volumes; both are one-time steps, so the home scene's own call changes nothing.
    if (opts->scene != "HomeScreen" || !opts->script.empty()) {
        First_Run_Defaults(store);
        Second_Defaults(store);
    }

    if (opts->offline) eng::set_forced_offline(true);

    eng::ClientSettings net;
    net.local_server = embedded_server_factory();
    // A scripted run plays against the service it was pointed at: a server of its own
    // would let a test pass with the real one gone.
    if (opts->headless) net.embedded_server = false;
    if (!opts->server.empty() && !eng::parse_server_address(opts->server, &net.host, &net.port)) {
        std::cerr << "kite: --server takes HOST:PORT, not '" << opts->server << "'\n";
        return 2;
    }

    // Sound: the device in a window (its dummy driver when there is none), never a
    // device in headless runs. The backend outlives the engine that plays through it.
    eng::RecordingAudioBackend recorded;
    eng::SdlMixerBackend mixer;
    eng::AudioBackend* sound = &recorded;
    if (!opts->headless) {
        std::string why;
        if (mixer.open(&why)) {
            sound = &mixer;
            if (mixer.silent()) std::cerr << "kite: no sound device; playing silently\n";
        } else {
            std::cerr << "kite: no sound: " << why << "\n";
        }
    }

    eng::Engine engine;
    uint64_t seed =
        opts->seed
            ? *opts->seed
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    engine.rng().seed(seed);
    Systems sys = add_systems(engine, !opts->headless);
    engine.add_system<eng::AudioSystem>(*sound);
    auto& saves = engine.add_system<eng::PrefCommitSystem>(store);
    saves.on_save_problem([](const std::string& problem) {
        if (problem.empty())
            eng::NoticeBanner::hide();
        else
            eng::NoticeBanner::show("Progress cannot be saved: " + problem);
    });
    register_scenes(engine);
    // A bad records file costs the boards, not the game.
    if (!opts->tournament_records.empty()) {
        std::string why;
        if (!Load_Tournament_Records(opts->tournament_records, &Scene_Tournament_Records(), &why))
            std::cerr << "kite: the tournament boards stay empty: " << why << "\n";
    }

    Ad_Settings ads;
    if (!opts->ad_settings.empty()) {
        std::string why;
        auto loaded = Load_Ad_Settings(opts->ad_settings, ads, &why);
        if (!loaded) {
            std::cerr << "kite: cannot use the ad settings " << opts->ad_settings << ": " << why
                      << "\n";
            return 2;
        }
        ads = *loaded;
    }
    // Scripts must repeat exactly; failed loads are tested on their own.
    if (opts->headless) ads.network.failure_rate = 0;
    Install_Ad_Layer(engine, ads, [] { return eng::network_reachable(); });
    // A scripted restart tears down every object, the ad layer's too; a new start builds
    // it again as this one did.
    engine.add_restart_hook([&engine, &ads] {
        Reset_Shared_Play_State();
        Install_Ad_Layer(engine, ads, [] { return eng::network_reachable(); });
    });

    if (!engine.has_scene(opts->scene)) {
        std::cerr << "kite: no scene named " << opts->scene << "\n";
        return 2;
    }

    // Online play: the room service at --server (a local address nobody answers on
    // gets a server inside this game). Headless runs stay offline unless given a
    // server, so scripts never depend on the machine's ports.
    std::unique_ptr<eng::RoomClient> room;
    if (!opts->offline && (!opts->headless || !opts->server.empty())) {
        room = std::make_unique<eng::RoomClient>(net);
        eng::set_multiplayer(room.get());
    }
    // The account service at --social, the same way: a local address nobody answers on gets
    // the service inside this game, with its database in the profile folder. A scripted run
    // uses only the address it was given.
    EmbeddedSocial embedded_social;
    std::unique_ptr<SocialLink> social;
    if (!opts->offline && (!opts->headless || !opts->social.empty())) {
        std::string host = "127.0.0.1";
        uint16_t port = 7778;
        if (!opts->social.empty() && !eng::parse_server_address(opts->social, &host, &port)) {
            std::cerr << "kite: --social takes HOST:PORT, not '" << opts->social << "'\n";
            return 2;
        }
        const bool saved = !opts->headless || !opts->profile.empty();
        const std::string folder = saved ? Profile_Folder(*opts) : std::string();
        SocialLink::Fallback fallback;
        if (!opts->headless && eng::is_local_address(host))
            fallback = [&embedded_social, host, port, folder] {
                std::string why;
                const std::string db = (std::filesystem::path(folder) / "social.db").string();
                if (embedded_social.start(host, port, db, &why)) return true;
                std::clog << "kite: no account service of our own: " << why << "\n";
                return false;
            };
        social = std::make_unique<SocialLink>(
            host, port, saved ? (std::filesystem::path(folder) / "social_token").string() : "",
            fallback);
        social->load_token();
        set_social_link(social.get());
    }
    // The room events every scene relies on (arrivals, departures, the leaver's record).
    auto room_events = std::make_unique<NetworkHandler>(eng::multiplayer());
    engine.add_system<eng::MultiplayerSystem>();
    // Network time is real: a headless frame of a run with the real client takes its 1/60 s
    // of the wall clock too, so a script's seconds are the server's seconds. Disconnected
    // frames as well: the lobby's reconnection checks and the connect timeouts are real
    // time too, and must not come in a burst.
    if (opts->headless && room) engine.add_system<eng::FramePacer>([] { return true; });

    int rc =
        opts->headless ? run_headless(engine, sys, *opts) : run_window(engine, sys, *opts, saves);
    // The hooks point into this scope's window and systems.
    eng::set_screen_capture_hook({});
    eng::set_clipboard_hook({});
    eng::set_url_opener_hook({});
    saves.commit_now();
    room_events.reset();
    eng::set_multiplayer(nullptr);
    room.reset();
    // After the room: leaving presence may wait out a poll, and the room's players should
    // not wait for it.
    set_social_link(nullptr);
    social.reset();
    embedded_social.stop();
    eng::set_prefs(nullptr);
    log.write("---- kite ends (exit " + std::to_string(rc) + ")\n");
    return rc;
}
