/*
 * Supplies the filter page's choices from plain lists and one item model. The lists share
 * changed(), which a test raises through publish() after filling them; the model is handed out by
 * pointer.
 */
#pragma once

#include "domain/entities/access_ip_model.h"
#include "domain/entities/country_model.h"
#include "domain/entities/order_model.h"
#include "domain/entities/tags_model.h"
#include "shared/reactive/gadget_list_model.h"
#include "testing/fake_stores/fake_navigation.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QQmlComponent>
#include <QStringList>
#include <QVariantMap>

namespace tervane::testing {

// The lists the filter page offers, under the names of the proxy, orders, settings and
// directory states; set by a test, announced by publish().
class FakeFilterSources : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList ips MEMBER ips NOTIFY changed)
    Q_PROPERTY(QStringList ids MEMBER ids NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::OrderModel> ordersList MEMBER ordersList NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::TagsModel> tagsList MEMBER tagsList NOTIFY changed)
    Q_PROPERTY(QList<tervane::domain::AccessIpModel> accessIpList MEMBER accessIpList NOTIFY changed)
    Q_PROPERTY(QAbstractListModel *countriesList READ countriesList CONSTANT)
public:
    QStringList ips;
    QStringList ids;
    QList<domain::OrderModel> ordersList;
    QList<domain::TagsModel> tagsList;
    QList<domain::AccessIpModel> accessIpList;
    // The pointer to this model never changes, so its property is CONSTANT and changed() does not
    // cover it. Views follow its rows through the model's own signals. It is a member and dies
    // with this object.
    shared::ListModel<domain::CountryModel> countries;

    [[nodiscard]] QAbstractListModel *countriesList() { return &countries; }
    void publish() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();
};

} // namespace tervane::testing
