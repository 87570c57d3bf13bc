#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QUrl>
#include <QVariant>

#include <functional>

class QQmlComponent;

namespace tervane::app {

// What an overlay shows: a QML component (by address or as a component object) and the initial
// properties it is built with.
struct OverlayContent {
    QUrl url;
    QQmlComponent *component = nullptr;
    QVariantMap properties;
};

// The sheets and dialogs open over a navigator, newest last. A view draws each one; whoever closes
// it (its own control, a tap outside, pop) reports the close here, and the opener's callback runs
// once with the result.
class OverlayModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // A sheet over the whole window on the desktop is a windowSheet.
    enum class Kind { bottomSheet, dialog, panelSheet, windowSheet };
    Q_ENUM(Kind)

    struct Options {
        Kind kind = Kind::bottomSheet;
        bool barrierDismissible = true;
        QColor barrierColor = Qt::transparent;
    };
    using OnClosed = std::function<void(const QVariant &result)>;

    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        ComponentRole,
        UrlRole,
        PropertiesRole,
        BarrierDismissibleRole,
        BarrierColorRole,
    };

    explicit OverlayModel(QObject *parent = nullptr);

    int open(OverlayContent content, Options options, OnClosed onClosed = {});
    // Closes the overlay of that id; false when it is not open.
    Q_INVOKABLE bool close(int id, const QVariant &result = {});
    // Closes the newest overlay; false when none is open.
    Q_INVOKABLE bool closeTop(const QVariant &result = {});
    // A tap outside the overlay: closes it only when its barrier is dismissible.
    Q_INVOKABLE bool dismiss(int id);
    // Closes every overlay, newest first.
    void clear();

    [[nodiscard]] int count() const { return static_cast<int>(_items.size()); }
    [[nodiscard]] bool isOpen(int id) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Item {
        int id = 0;
        OverlayContent content;
        Options options;
        OnClosed onClosed;
    };
    QList<Item> _items;
    int _nextId = 1;
};

[[nodiscard]] QString kindName(OverlayModel::Kind kind);

} // namespace tervane::app
