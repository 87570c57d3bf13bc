#pragma once

namespace tervane::jivosdk {

class JVDisplay;
class JVSession;

// The application's entry points to the chat kit; the first call builds the process's plugin.
class Jivo {
public:
    Jivo() = delete;

    [[nodiscard]] static JVSession &session();
    [[nodiscard]] static JVDisplay &display();
};

} // namespace tervane::jivosdk
