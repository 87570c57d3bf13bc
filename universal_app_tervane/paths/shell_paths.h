#pragma once

// The program's frame itself.
#define TERVANE_SHELL_PATHS(X) X(noInternet, "/no-internet")
