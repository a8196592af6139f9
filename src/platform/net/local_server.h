// A room service the game can run inside itself when nobody answers at a local address.
// The client knows only this much of it: the app hands the client a way to start one
// (the server itself sits above the engine and links the server library).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class LocalServer {
  public:
    virtual ~LocalServer() = default;
    // Listens on host:port on a thread of its own; false with a reason when it cannot
    // (the port is taken, perhaps by another game that started one first).
    virtual bool start(const std::string& host, uint16_t port, std::string* error) = 0;
    // Whether it is serving.
    virtual bool running() const = 0;
};

// Makes a server that has not started yet.
using LocalServerFactory = std::function<std::unique_ptr<LocalServer>()>;

}  // namespace eng
