#pragma once

#include "domain/entities/message_model.h"
#include "domain/entities/ticket_model.h"

#include <QList>

namespace tervane::app {

// Adds a page of tickets to the list: a ticket already listed (same id) is replaced where it
// stands, a new one is appended; tickets missing from the page stay.
void mergeTickets(QList<domain::TicketModel> &tickets, const QList<domain::TicketModel> &page);

// The conversation after a page arrives: one message per id (the later copy wins), every message
// without an id (0 or below) kept, all ascending by id, so the id-less ones come first.
[[nodiscard]] QList<domain::MessageModel> mergeMessages(const QList<domain::MessageModel> &current,
                                                        const QList<domain::MessageModel> &incoming);

} // namespace tervane::app
