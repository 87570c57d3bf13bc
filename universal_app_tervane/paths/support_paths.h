#pragma once

// Support: the chat tab, the FAQ and the feedback form.
#define TERVANE_SUPPORT_PATHS(X)                                                                   \
    X(jivoChat, "/jivo_chat")                                                                      \
    X(faq, "/faq")                                                                                 \
    X(feedback, "/feedback")
