// Remote calls by method name: typed handlers on a network view.
#include <gtest/gtest.h>

#include "platform/net/network_view.h"

namespace {

using eng::RpcArg;
using eng::RpcInfo;

// Checks how a network view turns a named call with a list of RpcArg values into a call of a typed
// C++ handler. Registration takes a lambda, or an object with a member function, and the handler's
// parameter types become the signature that invoke checks. Invoke returns true when the handler
// ran, and false when the name is unknown or the arguments do not match in number, order and type.
// This struct is the target in the member function test. Views can also be looked up by id for as
// long as they exist.
struct KiteCopy {
    float onDhil = 0;
    int patched = -1;
    void PatchData(int pathch) { patched = pathch; }
};

TEST(NetRpcHandler, ATypedHandlerGetsItsArgumentsInOrder) {
    eng::NetworkView view;
    view.view_id = 1001;
    float val = 0;
    std::string key;
    view.on_rpc("SendKhech_Dhil_Data", [&](float v, std::string k) {
        val = v;
        key = std::move(k);
    });
    EXPECT_TRUE(view.invoke("SendKhech_Dhil_Data", {RpcArg::of(12.5f), RpcArg::of("Dhil")}, {}));
    EXPECT_FLOAT_EQ(val, 12.5f);
    EXPECT_EQ(key, "Dhil");
}

TEST(NetRpcHandler, ArgumentsThatDoNotFitAreRefusedWithoutRunningIt) {
    eng::NetworkView view;
    int runs = 0;
    view.on_rpc("SendDeadData", [&](int, float) { ++runs; });
    struct Case {
        const char* what;
        std::vector<RpcArg> args;
    };
    // No conversion is tried: RpcArg::of(0) is an Int and does not pass for the float parameter.
    const Case cases[] = {
        {"too few", {RpcArg::of(1)}},
        {"too many", {RpcArg::of(1), RpcArg::of(0.0f), RpcArg::of(2)}},
        {"an int for a float", {RpcArg::of(1), RpcArg::of(0)}},
        {"swapped", {RpcArg::of(0.0f), RpcArg::of(1)}},
    };
    for (const Case& c : cases) EXPECT_FALSE(view.invoke("SendDeadData", c.args, {})) << c.what;
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(view.invoke("NoSuchCall", {}, {}));
    EXPECT_TRUE(view.invoke("SendDeadData", {RpcArg::of(1), RpcArg::of(0.0f)}, {}));
    EXPECT_EQ(runs, 1);
}

TEST(NetRpcHandler, AHandlerMayAskWhoSentTheCall) {
    eng::NetworkView view;
    view.view_id = 2001;
    int sender = 0, victim = 0;
    // A leading RpcInfo parameter is filled from invoke's third argument and is not counted, so a
    // single argument matches here.
    view.on_rpc("DeathPlayer", [&](const RpcInfo& info, eng::NetPlayer play) {
        sender = info.sender.actor;
        victim = play.actor;
    });
    RpcInfo info;
    info.sender.actor = 2;
    EXPECT_TRUE(view.invoke("DeathPlayer", {RpcArg::player(1)}, info));
    EXPECT_EQ(sender, 2);
    EXPECT_EQ(victim, 1) << "a player who is not in any room still carries his number";
}

TEST(NetRpcHandler, MemberFunctionsRegisterByNameAndALaterRegistrationReplaces) {
    eng::NetworkView view;
    KiteCopy kite;
    view.on_rpc("PatchData", &kite, &KiteCopy::PatchData);
    EXPECT_TRUE(view.invoke("PatchData", {RpcArg::of(1)}, {}));
    EXPECT_EQ(kite.patched, 1);
    int other = 0;
    // Adding 10 tells a handler that ran with 0 from one that never ran, since other starts at 0.
    view.on_rpc("PatchData", [&](int v) { other = v + 10; });
    EXPECT_TRUE(view.invoke("PatchData", {RpcArg::of(0)}, {}));
    EXPECT_EQ(kite.patched, 1);
    EXPECT_EQ(other, 10);
    view.remove_rpc("PatchData");
    EXPECT_FALSE(view.has_rpc("PatchData"));
}

TEST(NetRpcHandler, ViewsAreFoundByIdWhileTheyLive) {
    // On the heap, so that reset can end its life before the last lookup.
    auto view = std::make_unique<eng::NetworkView>();
    view->view_id = 3003;
    EXPECT_EQ(eng::NetworkView::find(3003), view.get());
    EXPECT_EQ(eng::NetworkView::find(0), nullptr) << "id 0 is nobody";
    view.reset();
    EXPECT_EQ(eng::NetworkView::find(3003), nullptr);
}

TEST(NetRpcHandler, VectorsRotationsAndBoolsConvertToo) {
    eng::NetworkView view;
    eng::Vec3 p;
    bool accepted = false;
    // The rotation is unnamed and unused, but its argument must still be present and of the right
    // type.
    view.on_rpc("SendBackConfirmation", [&](eng::Vec3 at, eng::Quat, bool yes) {
        p = at;
        accepted = yes;
    });
    EXPECT_TRUE(view.invoke(
        "SendBackConfirmation",
        {RpcArg::of(eng::Vec3{1, 2, 3}), RpcArg::of(eng::Quat::identity()), RpcArg::of(true)}, {}));
    EXPECT_EQ(p, (eng::Vec3{1, 2, 3}));
    EXPECT_TRUE(accepted);
}

}  // namespace
