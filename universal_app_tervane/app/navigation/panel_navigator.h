#pragma once

#include "app/navigation/overlay_model.h"
#include "paths/route_paths.h"
#include "router/screen_table.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariant>

#include <memory>

class QQmlComponent;

namespace tervane::app {

class OneShot;

// The navigator of the desktop side panel beside the connect tab. The panel's view attaches while
// it is shown; each time it appears the stack starts afresh at "/my_proxy". Its first page is never
// popped. Sheets opened here cover the panel column only.
class PanelNavigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList pages READ pages NOTIFY pagesChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY pagesChanged)
    Q_PROPERTY(bool attached READ attached NOTIFY attachedChanged)
    Q_PROPERTY(tervane::app::OverlayModel *sheets READ sheets CONSTANT)
public:
    static inline const QString initialRoute = paths::myProxy;

    explicit PanelNavigator(QObject *parent = nullptr);
    ~PanelNavigator() override;

    // The pages shown for the panel's routes (placeholders until their screens are set).
    void setScreens(ScreenTable screens);

    // The panel's navigator appeared in the view: a fresh stack at the initial route.
    Q_INVOKABLE void attach();
    // It left the view: its pages and sheets are gone, waiting pushes complete with nothing.
    Q_INVOKABLE void detach();
    // The session ended: its sheets close at once, before the shell they cover goes.
    void closeSheets();

    // Pushes the named page; completes with its result when it is popped.
    QCoro::Task<QVariant> pushNamed(QString name, QVariant arguments = {});
    Q_INVOKABLE void open(const QString &name, const QVariant &arguments = {});
    // Closes the newest sheet, else pops the top page unless it is the first.
    Q_INVOKABLE bool pop(const QVariant &result = {});
    int showSheet(OverlayContent content, QColor barrierColor = Qt::transparent);
    Q_INVOKABLE int showSheet(QQmlComponent *component, const QVariantMap &properties = {},
                              const QColor &barrierColor = Qt::transparent);

    // The router host's page list: each page names its route and the component shown for it.
    [[nodiscard]] QVariantList pages() const;
    // The panel route shown for a name: the proxy details, the notes or the local-proxy form, and
    // the proxy list for any other name.
    [[nodiscard]] static QString shownRoute(const QString &name);
    [[nodiscard]] QStringList routeNames() const;
    [[nodiscard]] bool canPop() const { return _pages.size() > 1; }
    [[nodiscard]] bool attached() const { return _attached; }
    [[nodiscard]] OverlayModel *sheets() { return &_sheets; }

Q_SIGNALS:
    void pagesChanged();
    void attachedChanged();

private:
    struct Page {
        int id = 0;
        QString name;
        QVariant arguments;
        std::shared_ptr<OneShot> result;
    };
    void clear();

    QList<Page> _pages;
    ScreenTable _screens;
    OverlayModel _sheets;
    bool _attached = false;
    int _nextId = 1;
};

} // namespace tervane::app
