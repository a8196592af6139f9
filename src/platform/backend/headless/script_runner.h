// Plays a test script against a running engine: one command a line, frames of
// exactly 1/60 s, input fed through the same feeders a real device uses. The first
// failed expectation stops the script and names its line. The language is
// documented in docs/script.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace eng {

class CommandRegistry;
class Engine;
class Object;
class ValueRegistry;

struct ScriptResult {
    bool ok = true;
    int line = 0;         // 1-based line of the failure
    std::string message;  // what did not hold
};

class ScriptRunner {
  public:
    // Renders the current frame into a PNG; returns false with a reason.
    using Screenshot = std::function<bool(const std::string& path, std::string* error)>;

    ScriptRunner(Engine& engine, const ValueRegistry& values, Screenshot screenshot = {});

    // Runs a whole script; `name` only labels messages.
    ScriptResult run(std::istream& in, const std::string& name);
    ScriptResult run_file(const std::string& path);
    // Runs one command line (no comment handling needed by callers).
    ScriptResult run_line(const std::string& line);
    // Where `tree` prints (stdout by default).
    void set_output(std::ostream* out) { out_ = out; }
    // The scene the game starts in, which `restart` loads again.
    void set_first_scene(std::string name) { first_scene_ = std::move(name); }
    // The game's own commands, tried for a first word no built-in command has (not owned).
    void set_commands(const CommandRegistry* commands) { commands_ = commands; }

    // Canvas point where swipes start (the screen centre, reference units).
    static constexpr float kCentreX = 960, kCentreY = 540;
    // Touch id used by scripted touches (the mouse is 0 on a real device).
    static constexpr int kTouchId = 100;

  private:
    bool fail(const std::string& msg);
    // The active object of that name, or null with the reason set for fail().
    Object* find_active(const std::string& name);
    void advance(int frames);
    bool cmd_prefs(const std::vector<std::string>& a);
    bool cmd_expect(const std::vector<std::string>& a);
    bool cmd_key(const std::vector<std::string>& a);
    bool cmd_hold(const std::vector<std::string>& a);
    bool cmd_swipe(const std::vector<std::string>& a);
    bool cmd_touch(const std::vector<std::string>& a);
    bool cmd_wheel(const std::vector<std::string>& a);
    bool cmd_press(const std::vector<std::string>& a);
    bool cmd_scene(const std::vector<std::string>& a);
    bool cmd_type(const std::vector<std::string>& a);
    bool cmd_clock(const std::vector<std::string>& a);
    bool cmd_restart(const std::vector<std::string>& a);
    bool expect_interactable(const std::vector<std::string>& a);
    bool expect_picture(const std::vector<std::string>& a);
    // Advances up to SECONDS and holds as soon as OBJECT is drawn somewhere else.
    bool expect_moving(const std::vector<std::string>& a);
    // `wait until <expect clause> within SECONDS`: advances frame by frame until the
    // clause holds.
    bool cmd_wait(const std::vector<std::string>& a);
    void print_tree();
    // Values handed between the clients of one multi-client run (script_share.cpp).
    static std::string share_folder();
    static bool read_shared(const std::string& name, std::string* value);
    bool cmd_share(const std::vector<std::string>& a);
    bool expect_shared(const std::vector<std::string>& a);
    // Replaces every ${NAME} in the words by the value shared as NAME.
    bool substitute_shared(std::vector<std::string>* words);

    Engine& engine_;
    const ValueRegistry& values_;
    Screenshot screenshot_;
    std::ostream* out_;
    std::string error_;
    std::string first_scene_;
    const CommandRegistry* commands_ = nullptr;
};

// Splits a command line into words; double-quoted words keep spaces and \" escapes.
bool split_script_line(const std::string& line, std::vector<std::string>* words,
                       std::string* error);

}  // namespace eng
