/*
 * Reads headers, the JSON body and the bearer token out of a recorded request, by a linear search
 * in which the first header of a name wins.
 */
#include "testing/fake_api/fake_request.h"

namespace tervane::testing {

QByteArray FakeRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool FakeRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

shared::Json FakeRequest::json() const
{
    return shared::parseJson(body);
}

QString FakeRequest::bearerToken() const
{
    // The scheme must read exactly "Bearer " with its space; those seven characters are cut off.
    const QByteArray value = header("Authorization");
    if (!value.startsWith("Bearer "))
        return {};
    return QString::fromUtf8(value.mid(7));
}

} // namespace tervane::testing
