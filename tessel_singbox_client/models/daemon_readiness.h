#pragma once

namespace tessel::singbox {

// What making the daemon ready came to, when nothing failed outright. Each outcome tells the user
// something different: only a refusal means the user said no.
enum class DaemonReadiness {
    ready,
    // The user dismissed the authentication prompt or was refused.
    refused,
    // pkexec found no authentication agent, so nobody was asked.
    noAuthenticationAgent,
    // The service was installed or started, but its daemon did not answer.
    notAnswering,
    // The program gave the request up (the session ended) before it was answered; nothing of it
    // ran.
    abandoned,
};

} // namespace tessel::singbox
