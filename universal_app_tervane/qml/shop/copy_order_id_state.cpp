/*
 * Copies an order number, confirms it in a snack bar and stays busy until a timer on the format's
 * clock frees it. The format and the navigation are set from outside and held weakly, so copy()
 * tests them for null before use. The busy flag changes through setBusy() alone, which signals
 * real changes only.
 */
#include "qml/shop/copy_order_id_state.h"

#include "app/logic/proxy/text_clipboard.h"
#include "qml/shop/shop_format.h"
#include "shared/async/clock.h"
#include "shared/logging/log.h"

#include <chrono>

namespace tervane::app {

CopyOrderIdState::CopyOrderIdState(QObject *parent)
    : QObject(parent)
{
}

// The pending release is cancelled with the control.
CopyOrderIdState::~CopyOrderIdState() = default;

void CopyOrderIdState::setFormat(ShopFormat *format)
{
    if (_format == format)
        return;
    _format = format;
    Q_EMIT formatChanged();
}

void CopyOrderIdState::setNavigation(NavigationService *navigation)
{
    if (_navigation == navigation)
        return;
    _navigation = navigation;
    Q_EMIT navigationChanged();
}

void CopyOrderIdState::copy(const QString &orderId, const QString &language)
{
    if (_isBusy)
        return;
    // Raised before the clipboard and the snack bar are touched, so a call arriving meanwhile
    // stops at the check above.
    setBusy(true);
    TextClipboard().setText(orderId);
    const QString message = _format ? _format->copiedMessage(orderId, language) : orderId;
    if (_navigation)
        _navigation->showSnackBar(message, 3);
    // The release is timed by the format's clock; with either object gone no timer starts and the
    // control is freed at once.
    if (!_navigation || !_format) {
        shared::Log::w(QStringLiteral("The order number was copied without its confirmation"),
                       QStringLiteral("CopyOrderIdState"));
        setBusy(false);
        return;
    }
    // The handle stays until the next copy replaces it: it is not destroyed from its own callback.
    _release = _format->clock()->startTimer(std::chrono::milliseconds(busyMilliseconds), [this] { setBusy(false); });
}

void CopyOrderIdState::setBusy(bool value)
{
    if (_isBusy == value)
        return;
    _isBusy = value;
    Q_EMIT isBusyChanged();
}

} // namespace tervane::app

#include "moc_copy_order_id_state.cpp"
