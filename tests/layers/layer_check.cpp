// Prints the graph of folders that include one another and fails when an include is not on
// the including folder's "May include:" line, when those lines form a cycle, or when a line
// names a folder that does not exist. The build links each folder's library from the same
// lines; this check also catches the includes the compiler cannot see as wrong (a relative
// path into another folder) and keeps the lines themselves free of cycles.
//
// Usage: layer_check SOURCE_ROOT   (the tree holding src/, protocol/, server/ and social_server/)
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    fs::path dir;
    std::set<std::string> allowed;
};

// Folders are named as includes name them: relative to src/, or to the root outside it.
std::string layer_name(const fs::path& root, const fs::path& dir) {
    fs::path src = root / "src";
    auto rel = fs::relative(dir, src);
    if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    return fs::relative(dir, root).generic_string();
}

std::optional<std::set<std::string>> read_allowed(const fs::path& readme) {
    std::ifstream in(readme);
    std::string line;
    std::optional<std::set<std::string>> allowed;
    static const std::regex quoted("`([^`]+)`");
    while (std::getline(in, line)) {
        if (line.rfind("May include:", 0) != 0) continue;
        allowed.emplace();
        for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it)
            allowed->insert((*it)[1].str());
    }
    return allowed;
}

std::map<std::string, Layer> find_layers(const fs::path& root) {
    std::map<std::string, Layer> layers;
    for (const char* top : {"src", "protocol", "server", "social_server"}) {
        if (!fs::exists(root / top)) continue;
        std::vector<fs::path> dirs{root / top};
        for (auto& e : fs::recursive_directory_iterator(root / top))
            if (e.is_directory()) dirs.push_back(e.path());
        for (auto& d : dirs) {
            if (!fs::exists(d / "README.md")) continue;
            if (auto allowed = read_allowed(d / "README.md"))
                layers[layer_name(root, d)] = Layer{d, *allowed};
        }
    }
    return layers;
}

// The layer a file belongs to: its nearest folder that is one.
std::optional<std::string> owner(const std::map<std::string, Layer>& layers, const fs::path& root,
                                 fs::path file) {
    for (fs::path d = file.parent_path(); d.has_relative_path() && d != root; d = d.parent_path()) {
        auto it = layers.find(layer_name(root, d));
        if (it != layers.end() && fs::equivalent(it->second.dir, d)) return it->first;
    }
    return std::nullopt;
}

bool has_cycle(const std::map<std::string, std::set<std::string>>& graph,
               std::vector<std::string>* cycle) {
    enum class Mark { None, Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> path;
    std::function<bool(const std::string&)> visit = [&](const std::string& v) {
        mark[v] = Mark::Open;
        path.push_back(v);
        auto it = graph.find(v);
        if (it != graph.end()) {
            for (auto& w : it->second) {
                if (mark[w] == Mark::Open) {
                    auto from = std::find(path.begin(), path.end(), w);
                    cycle->assign(from, path.end());
                    cycle->push_back(w);
                    return true;
                }
                if (mark[w] == Mark::None && visit(w)) return true;
            }
        }
        path.pop_back();
        mark[v] = Mark::Done;
        return false;
    };
    for (auto& [v, _] : graph)
        if (mark[v] == Mark::None && visit(v)) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::cout << "usage: layer_check SOURCE_ROOT\n"
                     "Prints which folders include which, and fails on an include a folder's\n"
                     "README does not allow on its \"May include:\" line, or on a cycle.\n";
        return argc == 2 ? 0 : 2;
    }
    const fs::path root = fs::canonical(argv[1]);
    auto layers = find_layers(root);
    int problems = 0;

    std::map<std::string, std::set<std::string>> declared;
    for (auto& [name, layer] : layers) {
        for (auto& a : layer.allowed) {
            if (!layers.count(a)) {
                std::cout << "README of " << name << " allows `" << a
                          << "`, which is no folder with a README\n";
                ++problems;
            }
            declared[name].insert(a);
        }
    }

    std::map<std::string, std::set<std::string>> actual;
    static const std::regex include_line(R"re(^\s*#\s*include\s+"([^"]+)")re");
    for (auto& [name, layer] : layers) {
        for (auto& e : fs::recursive_directory_iterator(layer.dir)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            auto from = owner(layers, root, e.path());
            if (!from || *from != name) continue;  // a nested folder that is a layer of its own
            std::ifstream in(e.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                std::smatch m;
                if (!std::regex_search(line, m, include_line)) continue;
                const std::string inc = m[1].str();
                fs::path target;
                for (fs::path cand : {root / "src" / inc, root / inc, e.path().parent_path() / inc})
                    if (fs::exists(cand)) {
                        target = cand;
                        break;
                    }
                if (target.empty()) continue;  // outside the tree: a library's header
                auto to = owner(layers, root, fs::canonical(target));
                if (!to || *to == name) continue;
                actual[name].insert(*to);
                if (!layer.allowed.count(*to)) {
                    std::cout << fs::relative(e.path(), root).generic_string() << ":" << number
                              << ": includes " << inc << ", but " << name
                              << "'s README does not allow `" << *to << "`\n";
                    ++problems;
                }
            }
        }
    }

    std::cout << "Folders and what they include:\n";
    size_t arrows = 0;
    for (auto& [name, _] : layers) {
        std::cout << "  " << name << " ->";
        for (auto& to : actual[name]) std::cout << " " << to;
        std::cout << "\n";
        arrows += actual[name].size();
    }

    std::vector<std::string> cycle;
    for (auto* graph : {&declared, &actual}) {
        if (has_cycle(*graph, &cycle)) {
            std::cout << (graph == &declared ? "The README lines" : "The includes")
                      << " form a cycle:";
            for (auto& v : cycle) std::cout << " " << v;
            std::cout << "\n";
            ++problems;
            break;
        }
    }
    std::cout << layers.size() << " folders, " << arrows << " arrows, " << problems
              << " problems\n";
    return problems == 0 ? 0 : 1;
}
