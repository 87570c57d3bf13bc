#pragma once

#include <QObject>

namespace tervane::app {

namespace ticket_ui {
Q_NAMESPACE

// What the ticket workspace shows: the new-ticket form, or the selected ticket's conversation.
enum class TicketUiMode { create, details };
Q_ENUM_NS(TicketUiMode)

} // namespace ticket_ui

using TicketUiMode = ticket_ui::TicketUiMode;

} // namespace tervane::app
