#pragma once

// The proxy area: the connect tab and the user's proxies. filter is under myProxy and under the
// speed test.
#define TERVANE_PROXY_PATHS(X)                                                                     \
    X(home, "/home")                                                                               \
    X(homeDesktop, "/home_desktop")                                                                \
    X(myProxy, "/my_proxy")                                                                        \
    X(action, "/action")                                                                           \
    X(aboutProxy, "/about_proxy")                                                                  \
    X(notes, "/notes")                                                                             \
    X(localProxyForm, "/local_proxy_form")                                                         \
    X(filter, "/filter")
