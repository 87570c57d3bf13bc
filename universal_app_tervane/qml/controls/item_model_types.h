#pragma once

// Qt's item model bases as QML knows them. Qt 6.4 describes neither to its tools, so without these
// qmllint cannot resolve the C++ list models (ListRows and the other modules' models) at all.

#include <QAbstractListModel>
#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

struct AbstractItemModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractItemModel)
    QML_ANONYMOUS
};

struct AbstractListModelForeign {
    Q_GADGET
    QML_FOREIGN(QAbstractListModel)
    QML_ANONYMOUS
};
