#pragma once

// Billing: buying, the balance with its payment pages and the partner programme. subscriptions is
// spelled so by the server's deep links.
#define TERVANE_BILLING_PATHS(X)                                                                   \
    X(subscriptions, "/subsriptions")                                                              \
    X(createOrder, "/create_order")                                                                \
    X(countries, "/countries")                                                                     \
    X(partnerProgram, "/partner_program")                                                          \
    X(operations, "/operations")                                                                   \
    X(balance, "/balance")                                                                         \
    X(payment, "/payment")                                                                         \
    X(paymentMethods, "/paymentMethods")                                                           \
    X(webPayment, "/web_payment")
