/*
 * Maps each web API verb to the upper-case method name that goes into an HTTP request.
 */
#pragma once

#include <QByteArray>

namespace tervane::data {

// The verbs of the web API.
enum class RestMethod { get, post, put, patch, delete_ };

[[nodiscard]] inline QByteArray verb(RestMethod method)
{
    switch (method) {
    case RestMethod::get:
        return QByteArrayLiteral("GET");
    case RestMethod::post:
        return QByteArrayLiteral("POST");
    case RestMethod::put:
        return QByteArrayLiteral("PUT");
    case RestMethod::patch:
        return QByteArrayLiteral("PATCH");
    case RestMethod::delete_:
        return QByteArrayLiteral("DELETE");
    }
    // Reached only by a value outside the enum, such as a cast integer; without a default label, a
    // compiler can warn about a verb that has no case.
    return QByteArrayLiteral("GET");
}

} // namespace tervane::data
