// Turns a typed function into the handler of a remote call. The parameters name the
// call's argument types in order (int, float, bool, std::string, NetPlayer, Vec3,
// Quat); a first parameter of `const RpcInfo&` receives who sent it. A call whose
// arguments do not match is refused (the handler says so), never half-run.
#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/net/net_player.h"
#include "platform/net/net_types.h"
#include "platform/net/rpc_arg.h"

namespace eng {

// Runs a call; false when the arguments do not fit (count or types).
using RpcHandler = std::function<bool(const std::vector<RpcArg>&, const RpcInfo&)>;

// Resolves a player reference of an arriving call (the current room's member, or a
// bare record with the actor number when he has left).
NetPlayer resolve_rpc_player(int actor);

namespace rpc_detail {

template <class T>
bool read(const RpcArg& a, T& out);
template <>
inline bool read<int>(const RpcArg& a, int& out) {
    if (a.type != RpcArg::Type::Int) return false;
    out = a.i;
    return true;
}
template <>
inline bool read<float>(const RpcArg& a, float& out) {
    if (a.type != RpcArg::Type::Float) return false;
    out = a.f;
    return true;
}
template <>
inline bool read<bool>(const RpcArg& a, bool& out) {
    if (a.type != RpcArg::Type::Bool) return false;
    out = a.b;
    return true;
}
template <>
inline bool read<std::string>(const RpcArg& a, std::string& out) {
    if (a.type != RpcArg::Type::String) return false;
    out = a.s;
    return true;
}
template <>
inline bool read<NetPlayer>(const RpcArg& a, NetPlayer& out) {
    if (a.type != RpcArg::Type::Player) return false;
    out = resolve_rpc_player(a.i);
    return true;
}
template <>
inline bool read<Vec3>(const RpcArg& a, Vec3& out) {
    if (a.type != RpcArg::Type::Vector) return false;
    out = a.v;
    return true;
}
template <>
inline bool read<Quat>(const RpcArg& a, Quat& out) {
    if (a.type != RpcArg::Type::Rotation) return false;
    out = a.q;
    return true;
}

// The parameter list of a callable.
template <class F>
struct Signature : Signature<decltype(&std::decay_t<F>::operator())> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> {
    using Args = std::tuple<A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
    using Args = std::tuple<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Args = std::tuple<A...>;
};

template <class T>
using Bare = std::remove_cvref_t<T>;

template <class F, class... A, size_t... I>
bool call_plain(F& fn, const std::vector<RpcArg>& args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) return false;
    std::tuple<Bare<A>...> values;
    if (!(read<Bare<A>>(args[I], std::get<I>(values)) && ...)) return false;
    std::apply(fn, std::move(values));
    return true;
}

template <class F, class Tuple>
struct Binder;
// Without the sender.
template <class F, class... A>
struct Binder<F, std::tuple<A...>> {
    static RpcHandler make(F fn) {
        return [fn = std::move(fn)](const std::vector<RpcArg>& args, const RpcInfo&) mutable {
            return call_plain<F, A...>(fn, args, std::index_sequence_for<A...>{});
        };
    }
};
// With the sender first.
template <class F, class... A>
struct Binder<F, std::tuple<const RpcInfo&, A...>> {
    static RpcHandler make(F fn) {
        return [fn = std::move(fn)](const std::vector<RpcArg>& args, const RpcInfo& info) mutable {
            auto with_info = [&](auto&&... v) { fn(info, std::forward<decltype(v)>(v)...); };
            return call_plain<decltype(with_info), A...>(with_info, args,
                                                         std::index_sequence_for<A...>{});
        };
    }
};

}  // namespace rpc_detail

// The handler that runs `fn` with the call's arguments converted to its parameter types.
template <class F>
RpcHandler make_rpc_handler(F fn) {
    using Args = typename rpc_detail::Signature<F>::Args;
    return rpc_detail::Binder<std::decay_t<F>, Args>::make(std::move(fn));
}

}  // namespace eng
