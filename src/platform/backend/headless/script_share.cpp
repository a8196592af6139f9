// Values that the scripts of several game clients hand each other through a folder the
// multi-client driver names (KITE_SCRIPT_SHARE): one client shares a text it sees on its
// screen (a room code), another waits for it and types it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/backend/headless/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/text.h"

namespace eng {

namespace {

// A shared name is a plain word: it names a file of the folder and nothing outside it.
bool valid_share_name(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

std::string ScriptRunner::share_folder() {
    const char* dir = std::getenv("KITE_SCRIPT_SHARE");
    return dir ? dir : "";
}

bool ScriptRunner::read_shared(const std::string& name, std::string* value) {
    const std::string dir = share_folder();
    if (dir.empty() || !valid_share_name(name)) return false;
    std::ifstream in(std::filesystem::path(dir) / name, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *value = s.str();
    return true;
}

bool ScriptRunner::cmd_share(const std::vector<std::string>& a) {
    if (a.size() != 3 || !valid_share_name(a[1]))
        return fail("usage: share NAME OBJECT (NAME of letters, digits, _ and -)");
    const std::string dir = share_folder();
    if (dir.empty()) return fail("share: this run has no share folder (KITE_SCRIPT_SHARE)");
    Object* o = engine_.find(a[2]);
    if (!o) return fail("no active object named " + a[2]);
    Text* t = o->get<Text>();
    if (!t) return fail(a[2] + " has no text");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Written whole and then renamed: a reader never sees half a value.
    const std::filesystem::path final_path = std::filesystem::path(dir) / a[1];
    const std::filesystem::path tmp = final_path.string() + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << t->text();
        if (!out) return fail("share: cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, final_path, ec);
    if (ec) return fail("share: cannot write " + final_path.string() + ": " + ec.message());
    *out_ << "share: " << a[1] << " = \"" << t->text() << "\"\n";
    return true;
}

bool ScriptRunner::expect_shared(const std::vector<std::string>& a) {
    if (a.size() != 3 || !valid_share_name(a[2])) return fail("usage: expect shared NAME");
    if (share_folder().empty())
        return fail("usage: expect shared NAME needs a share folder (KITE_SCRIPT_SHARE)");
    std::string v;
    if (!read_shared(a[2], &v)) return fail("nothing shared as " + a[2] + " yet");
    return true;
}

bool ScriptRunner::substitute_shared(std::vector<std::string>* words) {
    for (std::string& w : *words) {
        size_t at = 0;
        while ((at = w.find("${", at)) != std::string::npos) {
            const size_t end = w.find('}', at);
            if (end == std::string::npos) break;
            const std::string name = w.substr(at + 2, end - at - 2);
            std::string value;
            if (!read_shared(name, &value)) return fail("nothing shared as " + name);
            w.replace(at, end - at + 1, value);
            at += value.size();
        }
    }
    return true;
}

}  // namespace eng
