#pragma once

namespace tervane::app {

// Where the user is once a signed-in session has ended.
enum class SessionEndDestination {
    // The sign-in page.
    signIn,
    // The page shown now; the caller opens the sign-in page when its own dialog closes.
    stay,
};

} // namespace tervane::app
