/*
 * Builds the ready-made answers and the faults that tests inject. Each fault factory sets one
 * effect on an otherwise default FakeFault, which matches any request without limit. on() and
 * count() then return narrowed copies, so calls can be chained and one fault can serve as a
 * template for several.
 */
#include "testing/fake_api/fake_response.h"

#include "testing/fake_api/fake_fault.h"

namespace tervane::testing {

FakeResponse FakeResponse::json(const shared::Json &body, int status)
{
    return FakeResponse{status, shared::toBytes(body), QByteArrayLiteral("application/json"), {}};
}

FakeResponse FakeResponse::text(QByteArray body, int status, QByteArray contentType)
{
    return FakeResponse{status, std::move(body), std::move(contentType), {}};
}

FakeResponse FakeResponse::empty(int status)
{
    // The content type is cleared explicitly, since the struct's default would be JSON.
    return FakeResponse{status, {}, {}, {}};
}

FakeResponse FakeResponse::redirect(const QString &location, int status)
{
    return FakeResponse{status, {}, {}, {{QByteArrayLiteral("Location"), location.toUtf8()}}};
}

FakeFault FakeFault::answer(FakeResponse response)
{
    FakeFault fault;
    fault.response = std::move(response);
    return fault;
}

FakeFault FakeFault::status(int status, const shared::Json &body)
{
    // The arguments swap places here: FakeResponse::json() takes the body first.
    return answer(FakeResponse::json(body, status));
}

FakeFault FakeFault::dropConnection()
{
    FakeFault fault;
    fault.drop = true;
    return fault;
}

FakeFault FakeFault::delayed(std::chrono::milliseconds delay)
{
    FakeFault fault;
    fault.delay = delay;
    return fault;
}

FakeFault FakeFault::held()
{
    FakeFault fault;
    fault.hold = true;
    return fault;
}

FakeFault FakeFault::on(QString method, QString path) const
{
    FakeFault copy = *this;
    copy.method = std::move(method);
    copy.path = std::move(path);
    return copy;
}

FakeFault FakeFault::count(int times) const
{
    FakeFault copy = *this;
    copy.times = times;
    return copy;
}

} // namespace tervane::testing
