#pragma once

#include <QString>

// The support area's routes: the chat tab, the FAQ and the feedback form.
namespace tervane::app::paths {

inline const QString jivoChat = QStringLiteral("/jivo_chat");
inline const QString faq = QStringLiteral("/faq");
inline const QString feedback = QStringLiteral("/feedback");

} // namespace tervane::app::paths
