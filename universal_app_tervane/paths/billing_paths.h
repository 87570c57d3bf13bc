#pragma once

#include <QString>

// Billing's routes: buying, the balance with its payment pages and the partner programme.
namespace tervane::app::paths {

// Spelled so by the server's deep links.
inline const QString subscriptions = QStringLiteral("/subsriptions");
inline const QString createOrder = QStringLiteral("/create_order");
inline const QString countries = QStringLiteral("/countries");
inline const QString partnerProgram = QStringLiteral("/partner_program");
inline const QString operations = QStringLiteral("/operations");
inline const QString balance = QStringLiteral("/balance");
inline const QString payment = QStringLiteral("/payment");
inline const QString paymentMethods = QStringLiteral("/paymentMethods");
inline const QString webPayment = QStringLiteral("/web_payment");

} // namespace tervane::app::paths
