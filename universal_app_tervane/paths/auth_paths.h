#pragma once

// The sign-in area. information is the documents page, in the sign-in and the splash shells.
#define TERVANE_AUTH_PATHS(X)                                                                      \
    X(login, "/login")                                                                             \
    X(registration, "/registration")                                                               \
    X(recoveryPassword, "/recovery_password")                                                      \
    X(enterCode, "/enter_code")                                                                    \
    X(information, "/information")
