// The services record: every accessor reads the record, an empty field is the
// accessor's default, a record replaces all services at once and its scope puts
// the previous ones back; the single-service setters change only their own field.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/device/clipboard.h"
#include "platform/device/reachability.h"
#include "platform/device/screen_capture.h"
#include "platform/device/url_opener.h"
#include "platform/input/input.h"
#include "platform/net/multiplayer_client.h"
#include "platform/net/offline_client.h"
#include "platform/prefs/memory_pref_store.h"
#include "platform/render/texture.h"

using namespace eng;

namespace {

// Which record a service was reached in, per service: "A", "B" or "default".
using Seen = std::map<std::string, std::string>;

// One full set of services, each telling its own tag when it is used.
struct Kit {
    std::string tag;
    std::string* answered;  // where the hooks write the tag of the kit that answered
    MemoryPrefStore store;
    OfflineClient client;
    Input input;
    Engine engine;

    Kit(std::string t, std::string* out) : tag(std::move(t)), answered(out) {}

    Services record() {
        Services s;
        s.prefs = &store;
        s.multiplayer = &client;
        s.input = &input;
        s.engine = &engine;
        s.clipboard = [this](const std::string&) { return answer(); };
        s.url_opener = [this](const std::string&) { return answer(); };
        s.screen_capture = [this](const std::string&, std::string*) { return answer(); };
        s.image_load = [this](const std::string&) {
            answer();
            return std::make_shared<Texture>(1, 1);
        };
        s.reachability_probe = [this] {
            answer();
            return Reachability::ViaLocalNetwork;
        };
        return s;
    }
    bool answer() {
        *answered = tag;
        return true;
    }
};

class ServicesTest : public testing::Test {
  protected:
    // Whatever another test left set does not reach these, and these leave nothing.
    ServicesScope isolated{{}};
    std::string answered;
    Kit a{"A", &answered};
    Kit b{"B", &answered};
    // Constructed last, so it is the default current engine (and has no Input).
    Engine bystander;

    std::string pointer_tag(const void* p, const void* in_a, const void* in_b) {
        return p == in_a ? "A" : p == in_b ? "B" : "default";
    }
    std::string hook_tag(const std::function<void()>& use) {
        answered = "default";
        use();
        return answered;
    }

    // Asks every accessor once, the way game code does.
    Seen seen() {
        std::string error;
        return {
            {"prefs", pointer_tag(&prefs(), &a.store, &b.store)},
            {"multiplayer", pointer_tag(&multiplayer(), &a.client, &b.client)},
            {"input", pointer_tag(&input(), &a.input, &b.input)},
            {"engine", pointer_tag(Engine::current(), &a.engine, &b.engine)},
            {"clipboard", hook_tag([] { set_clipboard_text("kite"); })},
            {"url_opener", hook_tag([] { open_url("https://example.org/"); })},
            {"screen_capture", hook_tag([&] { capture_screen("/nonexistent/shot.png", &error); })},
            {"image_load", hook_tag([] { load_image("/nonexistent/shot.png"); })},
            {"reachability_probe", hook_tag([] { network_reachability(); })},
        };
    }
    static Seen all(const std::string& tag) {
        Seen s;
        for (const char* name :
             {"prefs", "multiplayer", "input", "engine", "clipboard", "url_opener",
              "screen_capture", "image_load", "reachability_probe"})
            s[name] = tag;
        return s;
    }
};

TEST_F(ServicesTest, AnEmptyRecordGivesEveryAccessorItsDefault) {
    EXPECT_EQ(seen(), all("default"));

    // The defaults themselves, as a run without the app's services has them.
    EXPECT_NE(dynamic_cast<MemoryPrefStore*>(&prefs()), nullptr);
    EXPECT_NE(dynamic_cast<OfflineClient*>(&multiplayer()), nullptr);
    EXPECT_EQ(Engine::current(), &bystander);
    EXPECT_TRUE(set_clipboard_text("kept here"));
    EXPECT_EQ(clipboard_text(), "kept here");
    EXPECT_TRUE(open_url("https://example.org/rate"));
    EXPECT_EQ(last_opened_url(), "https://example.org/rate");
    std::string error;
    EXPECT_FALSE(capture_screen("/nonexistent/shot.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(load_image("/nonexistent/shot.png"), nullptr);
}

TEST_F(ServicesTest, AnEmptyRecordHidesWhatWasSetBefore) {
    ServicesScope outer{a.record()};
    ASSERT_EQ(seen(), all("A"));
    {
        ServicesScope empty{{}};
        EXPECT_EQ(seen(), all("default"));
    }
    EXPECT_EQ(seen(), all("A"));
}

TEST_F(ServicesTest, ARecordReplacesEveryServiceAndItsScopePutsThePreviousBack) {
    {
        ServicesScope outer{a.record()};
        EXPECT_EQ(seen(), all("A"));
        {
            ServicesScope inner{b.record()};
            EXPECT_EQ(seen(), all("B"));
        }
        EXPECT_EQ(seen(), all("A"));
    }
    EXPECT_EQ(seen(), all("default"));

    // set_services does the same without a scope and hands back what it replaced.
    Services before = set_services(b.record());
    EXPECT_EQ(seen(), all("B"));
    EXPECT_EQ(before.prefs, nullptr);
    Services replaced = set_services(std::move(before));
    EXPECT_EQ(replaced.prefs, &b.store);
    EXPECT_EQ(replaced.multiplayer, &b.client);
    EXPECT_EQ(seen(), all("default"));
}

TEST_F(ServicesTest, TheRecordsAccessorsReturnItsServices) {
    ServicesScope scope{a.record()};
    const Services& r = services();
    EXPECT_EQ(&prefs(), r.prefs);
    EXPECT_EQ(&multiplayer(), r.multiplayer);
    EXPECT_EQ(&input(), r.input);
    EXPECT_EQ(Engine::current(), r.engine);
    // A value written through the accessor is in the record's store.
    prefs().set_int("Coins", 7);
    EXPECT_EQ(a.store.get_int("Coins"), 7);
    EXPECT_FALSE(b.store.has("Coins"));
}

TEST_F(ServicesTest, ASingleSetterChangesOnlyItsOwnServiceUntilTheScopeEnds) {
    struct Case {
        std::string service;
        std::function<void(Kit&)> set;
        std::function<void()> clear;
    };
    const std::vector<Case> cases = {
        {"prefs", [](Kit& k) { set_prefs(&k.store); }, [] { set_prefs(nullptr); }},
        {"multiplayer", [](Kit& k) { set_multiplayer(&k.client); },
         [] { set_multiplayer(nullptr); }},
        {"clipboard", [](Kit& k) { set_clipboard_hook(k.record().clipboard); },
         [] { set_clipboard_hook({}); }},
        {"url_opener", [](Kit& k) { set_url_opener_hook(k.record().url_opener); },
         [] { set_url_opener_hook({}); }},
        {"screen_capture", [](Kit& k) { set_screen_capture_hook(k.record().screen_capture); },
         [] { set_screen_capture_hook({}); }},
        {"image_load", [](Kit& k) { set_image_load_hook(k.record().image_load); },
         [] { set_image_load_hook({}); }},
        {"reachability_probe",
         [](Kit& k) { set_reachability_probe(k.record().reachability_probe); },
         [] { set_reachability_probe(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        {
            ServicesScope scope{a.record()};
            c.set(b);
            Seen want = all("A");
            want[c.service] = "B";
            EXPECT_EQ(seen(), want);
            c.clear();
            want[c.service] = "default";
            EXPECT_EQ(seen(), want);
            c.set(b);
        }
        // The setter wrote into the scope's record, so its end undoes it too.
        EXPECT_EQ(seen(), all("default"));
    }
}

TEST_F(ServicesTest, TheCurrentEngineDefaultsToTheLatestAliveAndARecordOverridesIt) {
    {
        ServicesScope scope{{.prefs = &a.store}};
        // A record without an engine leaves the live engines as they are, so a
        // fixture may open its scope before or after making its engine.
        EXPECT_EQ(Engine::current(), &bystander);
        {
            Engine newer;
            EXPECT_EQ(Engine::current(), &newer);
        }
        EXPECT_EQ(Engine::current(), &bystander);
    }
    {
        auto named = std::make_unique<Engine>();
        ServicesScope scope{{.engine = &a.engine}};
        EXPECT_EQ(Engine::current(), &a.engine) << "the record's engine wins over the latest";
    }
    {
        auto named = std::make_unique<Engine>();
        ServicesScope scope{{.engine = named.get()}};
        named.reset();
        // The record lets go of an engine that is gone instead of pointing at it.
        EXPECT_EQ(services().engine, nullptr);
        EXPECT_EQ(Engine::current(), &bystander);
    }
}

TEST_F(ServicesTest, TheInputOfTheRecordWinsOverTheCurrentEnginesSystem) {
    Input& engines = bystander.add_system<Input>();
    EXPECT_EQ(&input(), &engines);
    {
        ServicesScope scope{{.input = &a.input}};
        EXPECT_EQ(&input(), &a.input);
        a.input.press_key(Key::Space);
        a.input.latch();
        EXPECT_TRUE(input().key_down(Key::Space));
    }
    EXPECT_EQ(&input(), &engines);
    EXPECT_FALSE(input().key_down(Key::Space));
}

}  // namespace
