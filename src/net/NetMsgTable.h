#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string_view>

class PacketData;
class QEVSocket;

// One entry of a protocol's dispatch table: the message numbers, the handler and its name. The numbers come from
// the name, "NetMsg_{main:D3}_{sub:D3}", so a table cannot pair a handler with the wrong message.
struct NetMsgRoute {
    using Call = void (*)(QEVSocket& receiver, PacketData& payload);

    std::uint8_t main = 0;
    std::uint8_t sub = 0;
    Call call = nullptr;
    std::string_view name;

    constexpr std::uint16_t key() const { return static_cast<std::uint16_t>(main << 8 | sub); }

    // "NetMsg_002_003" -> 2, 3. Anything else does not compile (it is only reached from the consteval Make).
    static constexpr NetMsgRoute FromName(std::string_view name) {
        constexpr std::string_view prefix = "NetMsg_";
        if (name.size() != prefix.size() + 7 || name.substr(0, prefix.size()) != prefix ||
            name[prefix.size() + 3] != '_')
            throw "a handler is named NetMsg_<main:3 digits>_<sub:3 digits>";
        auto number = [&](std::size_t at) {
            int value = 0;
            for (std::size_t i = at; i < at + 3; ++i) {
                if (name[i] < '0' || name[i] > '9') throw "a handler's message numbers are decimal digits";
                value = value * 10 + (name[i] - '0');
            }
            if (value > 255) throw "message numbers are bytes (0 to 255)";
            return static_cast<std::uint8_t>(value);
        };
        NetMsgRoute route;
        route.main = number(prefix.size());
        route.sub = number(prefix.size() + 4);
        route.name = name;
        return route;
    }

    template <class Protocol, void (Protocol::*Handler)(PacketData&)>
    static consteval NetMsgRoute Make(std::string_view name) {
        NetMsgRoute route = FromName(name);
        route.call = [](QEVSocket& receiver, PacketData& payload) {
            (static_cast<Protocol&>(receiver).*Handler)(payload);
        };
        return route;
    }
};

// An entry for the public handler method Protocol::Name, e.g. NET_MSG(QEVProtocol, NetMsg_001_001).
#define NET_MSG(Protocol, Name) NetMsgRoute::Make<Protocol, &Protocol::Name>(#Name)

// A protocol's table, sorted by numbers for the lookup; a message listed twice does not compile.
template <std::same_as<NetMsgRoute>... Routes>
consteval auto MakeNetMsgTable(Routes... routes) {
    std::array<NetMsgRoute, sizeof...(Routes)> table{routes...};
    std::sort(table.begin(), table.end(), [](const NetMsgRoute& a, const NetMsgRoute& b) { return a.key() < b.key(); });
    for (std::size_t i = 1; i < table.size(); ++i)
        if (table[i - 1].key() == table[i].key()) throw "a message has two handlers";
    return table;
}

// The route of (main, sub) in a sorted table, or null.
inline const NetMsgRoute* FindNetMsgRoute(std::span<const NetMsgRoute> table, std::uint8_t main, std::uint8_t sub) {
    const auto key = static_cast<std::uint16_t>(main << 8 | sub);
    const auto it = std::lower_bound(table.begin(), table.end(), key,
                                     [](const NetMsgRoute& r, std::uint16_t k) { return r.key() < k; });
    return it != table.end() && it->key() == key ? &*it : nullptr;
}
