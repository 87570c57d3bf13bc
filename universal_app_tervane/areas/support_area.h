#pragma once

#include "areas/area.h"

namespace tervane::app {

class DirectoryStore;
class TicketsStore;

// Support: the chat tab with the tickets (the desktop's side panel), the FAQ and the feedback
// form; the directory store of the root shell (documents, FAQ, feedback) and the tickets store.
[[nodiscard]] Area supportArea();

// The caller owns what these return.
// Ends its session's form when the session ends (the root shell outlives the session).
[[nodiscard]] DirectoryStore *makeDirectoryStore(const ShellWiring &wiring);
// Loads the first page of tickets as it is built.
[[nodiscard]] TicketsStore *makeTicketsStore(const ShellWiring &wiring);

} // namespace tervane::app
