/*
 * Runs a text script against the engine, one command per line, and stops at the first line that
 * fails. Each line is split into words, passed through shared-value substitution and matched
 * against the built-in commands, then against those the game registered. Handlers return a bool
 * and leave the reason for a failure in error_, which run_line turns into a result and run
 * prefixes with script name and line number. Game time moves only when a command advances frames,
 * so input commands run frames between press and release to let the game see both.
 */
#include "platform/backend/headless/script_runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "platform/backend/headless/command_registry.h"
#include "platform/backend/headless/value_registry.h"
#include "platform/core/engine.h"
#include "platform/device/reachability.h"
#include "platform/device/wall_clock.h"
#include "platform/input/input.h"
#include "platform/input/virtual_buttons.h"
#include "platform/prefs/pref_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace eng {

namespace {

// Longest wait a `scene` command allows for the load to take effect.
constexpr int kSceneLoadFrames = 600;

// Succeeds only when strtod consumes the whole string, so "1.5" passes and "1.5s" is refused at
// the "s". The spellings "inf" and "nan" also parse, which is why some callers test isfinite as
// well.
bool parse_number(const std::string& s, double* out) {
    // Without this test an empty word would pass as 0: strtod stops at once and leaves end on the
    // terminating zero.
    if (s.empty()) return false;
    char* end = nullptr;
    *out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Works like parse_number but in base 10 throughout: "010" gives 10, while "0x10" and "1.5" stop
// early and are refused.
bool parse_int(const std::string& s, long* out) {
    if (s.empty()) return false;
    char* end = nullptr;
    *out = std::strtol(s.c_str(), &end, 10);
    return end && *end == '\0';
}

std::string fmt(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Rounds to the nearest frame: 0.25 s gives 15 frames, 0.01 s gives 1 and 0.008 s gives 0. Callers
// that need at least one frame clamp the result themselves.
int frames_for(double seconds) {
    return static_cast<int>(std::lround(seconds * 60.0));
}

// Points that say where an object is drawn: a UI object's four corners on the canvas
// (scale and rotation included), else its world position and the tips of its scaled
// right and up axes.
std::vector<Vec3> drawn_at(const Object& o) {
    if (o.get<RectTransform>()) {
        const UiFrame f = ui_frame(o);
        std::vector<Vec3> out;
        // The corners come in the same order on each call, because moved_between pairs points by
        // index.
        for (Vec2 c : {f.rect.min, Vec2{f.rect.max.x, f.rect.min.y}, f.rect.max,
                       Vec2{f.rect.min.x, f.rect.max.y}}) {
            Vec2 p = f.to_canvas.apply(c);
            out.push_back({p.x, p.y, 0});
        }
        return out;
    }
    const Vec3 at = o.position(), s = o.lossy_scale();
    const Quat q = o.rotation();
    // The axis tips make turning and scaling visible even when the position stays put: at scale 1,
    // a quarter turn about z carries the right tip from (1, 0, 0) to (0, 1, 0), about 1.41 units
    // away.
    return {at, at + q * Vec3{s.x, 0, 0}, at + q * Vec3{0, s.y, 0}};
}

// How far the farthest of those points went.
float moved_between(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    // Taking the maximum rather than an average lets one moving corner count in full. If either
    // list is empty the result is 0.
    float most = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        Vec3 d = a[i] - b[i];
        most = std::max(most, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
    }
    return most;
}

}  // namespace

// Splits on whitespace, with quotes keeping spaces inside one word. Returns false only for an
// unclosed quote; blank and comment lines succeed with no words.
bool split_script_line(const std::string& line, std::vector<std::string>* words,
                       std::string* error) {
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        // A comment starts only where a word could start: in `a#b` the # belongs to the word, and
        // so does one inside quotes.
        if (line[i] == '#') break;
        std::string w;
        // A quote has this meaning only at the start of a word; in `a"b` it is an ordinary
        // character. `""` yields an empty word, which is how a script passes an empty text.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash that is the last character of the line has nothing to escape, so it
                // is taken literally and the quote then counts as unclosed.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    // \n is a line break (texts of two lines); any other character stands
                    // for itself (\" a quote, \\ a backslash).
                    w += line[i + 1] == 'n' ? '\n' : line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    // Steps past the closing quote, which ends the word even without a space after
                    // it: `"a"b` gives the two words a and b.
                    ++i;
                    closed = true;
                    break;
                } else {
                    w += line[i++];
                }
            }
            if (!closed) {
                *error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w += line[i++];
        }
        words->push_back(std::move(w));
    }
    return true;
}

ScriptRunner::ScriptRunner(Engine& engine, const ValueRegistry& values, Screenshot screenshot)
    : engine_(engine), values_(values), screenshot_(std::move(screenshot)), out_(&std::cout) {}

// Returns false so that a handler can record its message and leave in one statement, `return
// fail(...)`.
bool ScriptRunner::fail(const std::string& msg) {
    error_ = msg;
    return false;
}

void ScriptRunner::advance(int frames) {
    engine_.frames(frames);
}

ScriptResult ScriptRunner::run_file(const std::string& path) {
    std::ifstream in(path);
    if (!in) return {false, 0, "cannot open script " + path};
    return run(in, path);
}

ScriptResult ScriptRunner::run(std::istream& in, const std::string& name) {
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++n;
        ScriptResult r = run_line(line);
        if (!r.ok) {
            r.line = n;
            // Gives, for example, `a.txt:3: usage: seed N  [seed x]`, with the line as it was
            // written, before any substitution.
            r.message = name + ":" + std::to_string(n) + ": " + r.message + "  [" + line + "]";
            return r;
        }
    }
    return {};
}

ScriptResult ScriptRunner::run_line(const std::string& line) {
    std::vector<std::string> a;
    std::string err;
    if (!split_script_line(line, &a, &err)) return {false, 0, err};
    if (a.empty()) return {};
    // Cleared for each line so that a message left by an earlier command cannot be reported for
    // this one.
    error_.clear();
    // Must come before the dispatch: the command name and its arguments are read from the words as
    // they stand after this call.
    if (!substitute_shared(&a)) return {false, 0, error_};
    const std::string& c = a[0];
    bool ok = true;
    if (c == "seed") {
        long v;
        if (a.size() != 2 || !parse_int(a[1], &v)) return {false, 0, "usage: seed N"};
        // The cast wraps a negative N, so -1 seeds with the largest 64-bit value; the same N gives
        // the same seed in each run.
        engine_.rng().seed(static_cast<uint64_t>(v));
    } else if (c == "prefs") {
        ok = cmd_prefs(a);
    } else if (c == "expect") {
        ok = cmd_expect(a);
    } else if (c == "scene") {
        ok = cmd_scene(a);
    } else if (c == "frames") {
        long v;
        if (a.size() != 2 || !parse_int(a[1], &v) || v < 0) return {false, 0, "usage: frames N"};
        advance(static_cast<int>(v));
    } else if (c == "seconds") {
        double v;
        if (a.size() != 2 || !parse_number(a[1], &v) || v < 0)
            return {false, 0, "usage: seconds S"};
        advance(frames_for(v));
    } else if (c == "press") {
        ok = cmd_press(a);
    } else if (c == "key") {
        ok = cmd_key(a);
    } else if (c == "hold") {
        ok = cmd_hold(a);
    } else if (c == "swipe") {
        ok = cmd_swipe(a);
    } else if (c == "touch") {
        ok = cmd_touch(a);
    } else if (c == "wheel") {
        ok = cmd_wheel(a);
    } else if (c == "screenshot") {
        if (a.size() != 2) return {false, 0, "usage: screenshot FILE"};
        // The screenshot callback is optional, and calling an empty std::function would throw, so
        // its absence becomes an ordinary script failure.
        if (!screenshot_) return {false, 0, "screenshots are not available in this run"};
        std::string why;
        if (!screenshot_(a[1], &why)) return {false, 0, "screenshot failed: " + why};
    } else if (c == "tree") {
        print_tree();
    } else if (c == "type") {
        ok = cmd_type(a);
    } else if (c == "share") {
        ok = cmd_share(a);
    } else if (c == "clock") {
        ok = cmd_clock(a);
    } else if (c == "restart") {
        ok = cmd_restart(a);
    } else if (c == "wait") {
        ok = cmd_wait(a);
    } else if (c == "network") {
        // The device's connection as the game sees it, whatever this machine has.
        if (a.size() != 2 || (a[1] != "off" && a[1] != "on" && a[1] != "real"))
            return {false, 0, "usage: network off|on|real"};
        // Each mode sets both switches, so no mode inherits from the one before: "on" and "real"
        // lift the forced offline state, while "off" and "real" remove the probe that "on"
        // installs. The frame afterwards lets the game run under the new state.
        set_forced_offline(a[1] == "off");
        if (a[1] == "on")
            set_reachability_probe([] { return Reachability::ViaLocalNetwork; });
        else
            set_reachability_probe(nullptr);
        advance(1);
    } else if (const CommandRegistry::Command* game = commands_ ? commands_->find(c) : nullptr) {
        // Reached only when no built-in name matched, so a registered command cannot override a
        // built-in one. The command gets a callback for running frames, and an empty string from
        // it means success.
        const std::string why = (*game)(a, [this](int n) { advance(n); });
        if (!why.empty()) return {false, 0, why};
    } else {
        return {false, 0, "unknown command '" + c + "'"};
    }
    if (!ok) return {false, 0, error_};
    return {};
}

// Writes straight to the preference store and runs no frame, so a script can lay down its saved
// state before it loads a scene.
bool ScriptRunner::cmd_prefs(const std::vector<std::string>& a) {
    PrefStore& p = prefs();
    if (a.size() == 2 && a[1] == "clear") {
        p.delete_all();
        return true;
    }
    if (a.size() == 5 && a[1] == "set") {
        const std::string& key = a[2];
        const std::string& type = a[3];
        if (type == "int") {
            long v;
            if (!parse_int(a[4], &v)) return fail("not an int: " + a[4]);
            p.set_int(key, static_cast<int32_t>(v));
        } else if (type == "float") {
            double v;
            if (!parse_number(a[4], &v)) return fail("not a float: " + a[4]);
            p.set_float(key, static_cast<float>(v));
        } else if (type == "string") {
            p.set_string(key, a[4]);
        } else {
            return fail("type must be int, float or string");
        }
        return true;
    }
    return fail("usage: prefs clear | prefs set KEY int|float|string VALUE");
}

bool ScriptRunner::cmd_scene(const std::vector<std::string>& a) {
    if (a.size() != 2) return fail("usage: scene NAME");
    if (!engine_.has_scene(a[1])) return fail("no scene named " + a[1]);
    engine_.load_scene(a[1]);
    // The load is only requested above, so the name is checked after each frame and the command
    // returns on the first match. The limit of 600 frames is 10 s of game time.
    for (int i = 0; i < kSceneLoadFrames; ++i) {
        advance(1);
        if (engine_.active_scene().name() == a[1]) return true;
    }
    return fail("scene " + a[1] + " did not become active");
}

// Returns null with the reason already in error_, so callers just return false. The second search
// covers the active and the persistent scene and serves only to choose the message.
Object* ScriptRunner::find_active(const std::string& name) {
    if (Object* o = engine_.find(name)) return o;
    // Say whether it exists at all: an inactive button is a common script mistake.
    if (engine_.active_scene().find_any(name) || engine_.persistent_scene().find_any(name))
        fail(name + " is not active");
    else
        fail("no object named " + name);
    return nullptr;
}

bool ScriptRunner::cmd_press(const std::vector<std::string>& a) {
    if (a.size() != 2) return fail("usage: press OBJECT");
    Object* o = find_active(a[1]);
    if (!o) return false;
    // An empty string means the press went through; any other text says why it was refused and
    // becomes the failure message.
    std::string why = press_button(*o);
    if (!why.empty()) return fail(why);
    // The click's effects (a scene load, a dialog) show after the frame.
    advance(1);
    return true;
}

bool ScriptRunner::cmd_type(const std::vector<std::string>& a) {
    if (a.size() != 3) return fail("usage: type OBJECT \"TEXT\"");
    Object* o = find_active(a[1]);
    if (!o) return false;
    // The checks all come before type_text, so a refused command puts no text into the field and
    // runs no frame.
    InputField* f = o->get<InputField>();
    if (!f) return fail(a[1] + " has no input field");
    if (!f->active_and_enabled()) return fail("the input field of " + a[1] + " is switched off");
    if (!f->interactable) return fail(a[1] + " is not interactable");
    f->type_text(a[2]);
    // The listeners' effects (a saved name, a closed dialog) show after the frame.
    advance(1);
    return true;
}

bool ScriptRunner::cmd_clock(const std::vector<std::string>& a) {
    double s;
    // The isfinite test is needed because parse_number accepts "inf" and "nan". Negative seconds
    // are let through to the shift.
    if (a.size() != 3 || a[1] != "advance" || !parse_number(a[2], &s) || !std::isfinite(s))
        return fail("usage: clock advance SECONDS");
    shift_wall_clock(s);
    advance(1);
    return true;
}

bool ScriptRunner::cmd_restart(const std::vector<std::string>& a) {
    double away = 0;
    // Relies on short-circuiting: parse_number runs only when a second word exists, so a plain
    // `restart` keeps away at 0 and leaves the wall clock alone.
    if (a.size() > 2 || (a.size() == 2 && (!parse_number(a[1], &away) || !std::isfinite(away))))
        return fail("usage: restart [SECONDS]");
    if (first_scene_.empty()) return fail("restart: this run did not name its first scene");
    if (!engine_.has_scene(first_scene_)) return fail("restart: no scene named " + first_scene_);
    // The time the app stays closed passes on the wall clock between the quit and the start.
    engine_.restart_app(first_scene_, [away] {
        if (away != 0) shift_wall_clock(away);
    });
    advance(1);
    return true;
}

bool ScriptRunner::expect_interactable(const std::vector<std::string>& a) {
    if (a.size() != 4 || (a[3] != "true" && a[3] != "false"))
        return fail("usage: expect interactable OBJECT true|false");
    // Uses find_any in both scenes, so an object that is currently inactive can be checked as
    // well.
    Object* o = engine_.active_scene().find_any(a[2]);
    if (!o) o = engine_.persistent_scene().find_any(a[2]);
    if (!o) return fail("no object named " + a[2]);
    bool on;
    // The button is asked first: an object with both a button and an input field is judged by the
    // button alone.
    if (Button* b = o->get<Button>())
        on = b->interactable();
    else if (InputField* f = o->get<InputField>())
        on = f->interactable;
    else
        return fail(a[2] + " has no button or input field");
    if (on != (a[3] == "true"))
        return fail(a[2] + (on ? " is interactable" : " is not interactable"));
    return true;
}

bool ScriptRunner::expect_moving(const std::vector<std::string>& a) {
    double secs;
    if (a.size() != 4 || !parse_number(a[3], &secs) || secs < 0)
        return fail("usage: expect moving OBJECT SECONDS");
    Object* o = find_active(a[2]);
    if (!o) return false;
    // A UI object must move by a canvas unit (a pixel at 1080 lines), one in the
    // scene by a hundredth of a unit: enough to be seen, not a rounding wobble.
    const float enough = o->get<RectTransform>() ? 1.0f : 0.01f;
    // Each frame is compared with this first pose, not with the previous frame, so slow motion
    // adds up: a UI object drifting 0.3 units a frame passes on the fourth, at 1.2.
    const std::vector<Vec3> start = drawn_at(*o);
    int n = std::max(1, frames_for(secs));
    for (int i = 0; i < n; ++i) {
        advance(1);
        // Looked up again after each frame, because the frame may have destroyed or deactivated
        // the object and the old pointer could dangle. Losing it fails the command with
        // find_active's message.
        o = find_active(a[2]);
        if (!o) return false;
        if (moved_between(start, drawn_at(*o)) >= enough) return true;
    }
    return fail(a[2] + " stood still for " + std::to_string(n) + " frames");
}

// Retries an expect clause once per frame until it holds or the time is up. `wait until value
// coins >= 5 within 2` checks `expect value coins >= 5` for up to 120 frames.
bool ScriptRunner::cmd_wait(const std::vector<std::string>& a) {
    const char* usage = "usage: wait until <expect clause> within SECONDS";
    double secs;
    // Five words is the least that leaves one between "until" and "within", so clause[1] below
    // exists.
    if (a.size() < 5 || a[1] != "until" || a[a.size() - 2] != "within" ||
        !parse_number(a.back(), &secs) || secs < 0 || !std::isfinite(secs))
        return fail(usage);
    std::vector<std::string> clause = {"expect"};
    clause.insert(clause.end(), a.begin() + 2, a.end() - 2);
    // Those two advance frames themselves: a wait around them would nest two clocks.
    if (clause[1] == "steady" || clause[1] == "moving")
        return fail(std::string(usage) + " (not steady or moving)");
    std::string waited_for;
    for (size_t i = 1; i < clause.size(); ++i) {
        // Texts are shown as the script wrote them, quoted.
        const bool quoted = (clause[1] == "text" && i == 3) || clause[i].empty() ||
                            clause[i].find(' ') != std::string::npos;
        waited_for += (i > 1 ? " " : "") + (quoted ? "\"" + clause[i] + "\"" : clause[i]);
    }
    // The clause is tested before the first advance and again after the last: a limit of 30 gives
    // up to 31 tests over 30 frames, and `within 0` tests once without running any.
    const int limit = frames_for(secs);
    for (int frame = 0;; ++frame) {
        if (cmd_expect(clause)) {
            *out_ << "wait: " << waited_for << " held after " << frame << " frames\n";
            return true;
        }
        // A misspelt clause or value never comes true: say so at once, not after the wait.
        if (error_.starts_with("usage:") || error_.starts_with("unknown ") ||
            error_.starts_with("no game value named"))
            return false;
        if (frame == limit) break;
        advance(1);
    }
    // error_ still holds the message of the final failed test, so the report shows the state the
    // game was left in.
    return fail("waited " + fmt(secs) + " s (" + std::to_string(limit) + " frames) for " +
                waited_for + "; last seen: " + error_);
}

bool ScriptRunner::cmd_key(const std::vector<std::string>& a) {
    if (a.size() != 2 && a.size() != 3) return fail("usage: key NAME [SECONDS]");
    auto k = key_from_name(a[1]);
    if (!k) return fail("unknown key " + a[1]);
    int n = 1;
    if (a.size() == 3) {
        double s;
        if (!parse_number(a[2], &s) || s < 0) return fail("not a duration: " + a[2]);
        // At least one frame runs while the key is down, even for 0 seconds; otherwise press and
        // release would fall between the same two frames.
        n = std::max(1, frames_for(s));
    }
    input().press_key(*k);
    advance(n);
    input().release_key(*k);
    // A frame after the release lets the game react to the key going up before the next command.
    advance(1);
    return true;
}

bool ScriptRunner::cmd_hold(const std::vector<std::string>& a) {
    double s;
    if (a.size() != 3 || !parse_number(a[2], &s) || s < 0)
        return fail("usage: hold BUTTON SECONDS");
    virtual_buttons().press(a[1]);
    // Same pattern as cmd_key: held for at least one frame, then one more after the release. `hold
    // fire 0.5` runs 30 frames pressed and 1 released.
    advance(std::max(1, frames_for(s)));
    virtual_buttons().release(a[1]);
    advance(1);
    return true;
}

bool ScriptRunner::cmd_swipe(const std::vector<std::string>& a) {
    double units;
    if (a.size() != 3 || (a[1] != "up" && a[1] != "down") || !parse_number(a[2], &units))
        return fail("usage: swipe up|down UNITS");
    // Up is positive y, so `swipe up 200` ends 200 units above the centre and `swipe down 200` the
    // same distance below it.
    float dy = static_cast<float>(a[1] == "up" ? units : -units);
    Vec2 start{kCentreX, kCentreY};
    Vec2 end{kCentreX, kCentreY + dy};
    // Begin, move and end each get their own frame, so the game meets them as separate steps. The
    // whole distance is covered in the single move.
    input().touch_begin(kTouchId, start);
    advance(1);
    input().touch_move(kTouchId, end);
    advance(1);
    input().touch_end(kTouchId, end);
    advance(1);
    return true;
}

bool ScriptRunner::cmd_touch(const std::vector<std::string>& a) {
    double x, y;
    if (a.size() != 3 || !parse_number(a[1], &x) || !parse_number(a[2], &y))
        return fail("usage: touch X Y");
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    // Shares kTouchId with cmd_swipe. That works because each command ends its touch before it
    // returns, leaving the id free for the next.
    input().touch_begin(kTouchId, p);
    advance(1);
    input().touch_end(kTouchId, p);
    advance(1);
    return true;
}

bool ScriptRunner::cmd_wheel(const std::vector<std::string>& a) {
    double x, y, notches;
    if (a.size() != 4 || !parse_number(a[1], &x) || !parse_number(a[2], &y) ||
        !parse_number(a[3], &notches))
        return fail("usage: wheel X Y NOTCHES");
    // Only the vertical part of the turn is set; x and y say where the pointer is.
    input().wheel_turn({static_cast<float>(x), static_cast<float>(y)},
                       {0, static_cast<float>(notches)});
    advance(1);
    return true;
}

// Passes when two objects' images use the same texture, so a script can compare pictures without
// naming a file. Inactive objects count too.
bool ScriptRunner::expect_picture(const std::vector<std::string>& a) {
    if (a.size() != 4) return fail("usage: expect picture OBJECT OTHER");
    const Image* img[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const std::string& name = a[2 + i];
        Object* o = engine_.active_scene().find_any(name);
        if (!o) o = engine_.persistent_scene().find_any(name);
        if (!o) return fail("no object named " + name);
        img[i] = o->get<Image>();
        if (!img[i]) return fail(name + " has no image");
    }
    // Two images without a texture would compare equal, so an empty first one is refused here. An
    // empty second one then fails the comparison below.
    if (!img[0]->texture) return fail(a[2] + " shows no picture");
    if (img[0]->texture != img[1]->texture)
        return fail(a[2] + " shows another picture than " + a[3]);
    return true;
}

// Checks one clause and puts the mismatch in error_. cmd_wait calls it once per frame and sorts
// failures by how the message begins, so rewording "usage:", "unknown " or "no game value named"
// changes which waits give up early.
bool ScriptRunner::cmd_expect(const std::vector<std::string>& a) {
    if (a.size() < 2)
        return fail(
            "usage: expect text|active|interactable|picture|scene|value|steady|moving|prefs ...");
    const std::string& what = a[1];
    if (what == "scene") {
        if (a.size() != 3) return fail("usage: expect scene NAME");
        const std::string& now = engine_.active_scene().name();
        if (now != a[2]) return fail("scene is " + now + ", expected " + a[2]);
        return true;
    }
    if (what == "text") {
        if (a.size() != 4) return fail("usage: expect text OBJECT \"TEXT\"");
        // Searches active objects only, unlike the active, interactable and picture clauses, so a
        // text on an inactive object fails as not found.
        Object* o = engine_.find(a[2]);
        if (!o) return fail("no active object named " + a[2]);
        Text* t = o->get<Text>();
        if (!t) return fail(a[2] + " has no text");
        if (t->text() != a[3])
            return fail("text of " + a[2] + " is \"" + t->text() + "\", expected \"" + a[3] + "\"");
        return true;
    }
    if (what == "interactable") return expect_interactable(a);
    if (what == "shared") return expect_shared(a);
    if (what == "picture") return expect_picture(a);
    if (what == "active") {
        if (a.size() != 4 || (a[3] != "true" && a[3] != "false"))
            return fail("usage: expect active OBJECT true|false");
        Object* o = engine_.active_scene().find_any(a[2]);
        if (!o) o = engine_.persistent_scene().find_any(a[2]);
        // A missing object counts as inactive, so `expect active X false` also holds when X does
        // not exist. Only the failure message tells the two apart.
        bool active = o && o->active_in_hierarchy();
        if (active != (a[3] == "true"))
            return fail(a[2] + (active ? " is active" : o ? " is not active" : " does not exist"));
        return true;
    }
    if (what == "value") {
        double want;
        if (a.size() != 5 || !parse_number(a[4], &want))
            return fail("usage: expect value NAME OP NUMBER");
        auto v = values_.get(a[2]);
        if (!v) return fail("no game value named " + a[2]);
        const std::string& op = a[3];
        double x = *v;
        bool held;
        // Equality and the inclusive comparisons allow 1e-4 for rounding, while < and > are exact.
        // With 3 wanted, 2.99995 satisfies ==, >= and also <.
        if (op == "==")
            held = std::fabs(x - want) <= 1e-4;
        else if (op == "!=")
            held = std::fabs(x - want) > 1e-4;
        else if (op == "<")
            held = x < want;
        else if (op == "<=")
            held = x <= want + 1e-4;
        else if (op == ">")
            held = x > want;
        else if (op == ">=")
            held = x >= want - 1e-4;
        else
            return fail("unknown comparison " + op);
        if (!held) return fail(a[2] + " is " + fmt(x) + ", expected " + op + " " + a[4]);
        return true;
    }
    if (what == "steady") {
        double secs;
        if (a.size() != 4 || !parse_number(a[3], &secs) || secs < 0)
            return fail("usage: expect steady NAME SECONDS");
        auto first = values_.get(a[2]);
        if (!first) return fail("no game value named " + a[2]);
        int n = std::max(1, frames_for(secs));
        for (int i = 0; i < n; ++i) {
            advance(1);
            double now = *values_.get(a[2]);
            // Compared with the first reading, so small steps add up: a drift of 0.00003 a frame
            // fails on the fourth, at 0.00012.
            if (std::fabs(now - *first) > 1e-4)
                return fail(a[2] + " changed from " + fmt(*first) + " to " + fmt(now) + " after " +
                            std::to_string(i + 1) + " frames");
        }
        return true;
    }
    if (what == "moving") return expect_moving(a);
    if (what == "prefs") {
        if (a.size() != 4) return fail("usage: expect prefs KEY VALUE");
        PrefStore& p = prefs();
        const std::string& key = a[2];
        const std::string& want = a[3];
        PrefType t = p.type(key);
        double num;
        bool numeric = parse_number(want, &num);
        // The stored type decides how to compare. A string key needs the exact text, so "5.0" does
        // not match "5", while for a number key they are equal. A key without a type is read as a
        // string unless the wanted value parses as a number.
        if (t == PrefType::String || (t == PrefType::None && !numeric)) {
            std::string got = p.get_string(key);
            if (got != want) return fail(key + " is \"" + got + "\", expected \"" + want + "\"");
            return true;
        }
        if (!numeric) return fail(key + " holds a number, expected \"" + want + "\"");
        double got = t == PrefType::Float ? p.get_float(key) : p.get_int(key);
        // The tolerance is needed for floats: 0.1 stored as a float and widened to double is not
        // exactly the 0.1 parsed from the script.
        if (std::fabs(got - num) > 1e-4)
            return fail(key + " is " + fmt(got) + ", expected " + want);
        return true;
    }
    return fail("unknown expectation " + what);
}

void ScriptRunner::print_tree() {
    // A std::function, since the lambda has to call itself for the children.
    std::function<void(Object&, int)> rec = [&](Object& o, int depth) {
        // Skips the whole subtree of an inactive object. Children are reached only through active
        // parents, so testing the object's own flag is enough.
        if (!o.active_self()) return;
        *out_ << std::string(depth * 2, ' ') << o.name();
        if (Text* t = o.get<Text>()) *out_ << "  \"" << t->text() << "\"";
        *out_ << "\n";
        for (auto& ch : o.children()) rec(*ch, depth + 1);
    };
    *out_ << "scene " << engine_.active_scene().name() << "\n";
    // Roots start at depth 1, two spaces in, below the scene line. Those of the persistent scene
    // follow under the same heading.
    for (auto& r : engine_.active_scene().roots()) rec(*r, 1);
    for (auto& r : engine_.persistent_scene().roots()) rec(*r, 1);
}

}  // namespace eng
