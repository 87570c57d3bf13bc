#pragma once

#include "app/navigation/navigation_service.h"
#include "qml/shop/shop_format.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace tervane::shared {
class TimerHandle;
} // namespace tervane::shared

namespace tervane::app {

// The order-number copy control's state: a tap copies the number, shows the confirmation and
// then takes no tap for 1.5 s, so a double tap copies once. One per control; it goes with it.
class CopyOrderIdState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    // Tells the time (its clock) and the texts.
    Q_PROPERTY(tervane::app::ShopFormat *format READ format WRITE setFormat NOTIFY formatChanged)
    // Shows the confirmation.
    Q_PROPERTY(tervane::app::NavigationService *navigation READ navigation WRITE setNavigation NOTIFY navigationChanged)
public:
    static constexpr int busyMilliseconds = 1500;

    explicit CopyOrderIdState(QObject *parent = nullptr);
    ~CopyOrderIdState() override;

    [[nodiscard]] bool isBusy() const { return _isBusy; }
    [[nodiscard]] ShopFormat *format() const { return _format; }
    void setFormat(ShopFormat *format);
    [[nodiscard]] NavigationService *navigation() const { return _navigation; }
    void setNavigation(NavigationService *navigation);

    // The number as decimal text, copied whole.
    Q_INVOKABLE void copy(const QString &orderId, const QString &language);

Q_SIGNALS:
    void isBusyChanged();
    void formatChanged();
    void navigationChanged();

private:
    void setBusy(bool value);

    bool _isBusy = false;
    QPointer<ShopFormat> _format;
    QPointer<NavigationService> _navigation;
    std::unique_ptr<shared::TimerHandle> _release;
};

} // namespace tervane::app
