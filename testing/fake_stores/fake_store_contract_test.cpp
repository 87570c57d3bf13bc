// The screens read the fakes in the view tests and the real stores in the program: every member a
// fake shows to QML must exist on its real store under the same name with the same types, or a
// renamed store member passes every view test and breaks the screen.
#include "app/debug/debug_store.h"
#include "app/debug/logo_store.h"
#include "app/debug/logo_store_factory.h"
#include "app/logic/billing/balance_store.h"
#include "app/logic/billing/partner_program_store.h"
#include "app/logic/billing/subscriptions_store.h"
#include "app/logic/directory/directory_store.h"
#include "app/logic/locale/locale_store.h"
#include "app/logic/main/main_store.h"
#include "app/logic/orders/orders_store.h"
#include "app/logic/proxy/local_proxy_form_store.h"
#include "app/logic/proxy/proxy_store.h"
#include "app/logic/settings/settings_store.h"
#include "app/logic/tickets/tickets_store.h"
#include "app/navigation/navigation_service.h"
#include "app/navigation/overlay_model.h"
#include "app/shell/root_view.h"
#include "testing/fake_stores/fake_balance_store.h"
#include "testing/fake_stores/fake_billing_stores.h"
#include "testing/fake_stores/fake_checker_stores.h"
#include "testing/fake_stores/fake_developer_stores.h"
#include "testing/fake_stores/fake_filter_stores.h"
#include "testing/fake_stores/fake_logo_store.h"
#include "testing/fake_stores/fake_navigation.h"
#include "testing/fake_stores/fake_proxy_detail_stores.h"
#include "testing/fake_stores/fake_proxy_store.h"
#include "testing/fake_stores/fake_settings_screens.h"
#include "testing/fake_stores/fake_shop_stores.h"
#include "testing/fake_stores/fake_support_stores.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

#include <initializer_list>
#include <ostream>
#include <string>

namespace tervane::testing {
namespace {

// The one member a fake may add: the single NOTIFY signal a fake announces all its fields with.
const QByteArrayList testOnlyMembers{QByteArrayLiteral("changed()")};

// An invalid QMetaType has no name. The placeholder keeps a fault message readable where a blank
// would otherwise stand for the type.
[[nodiscard]] QByteArray typeName(const QMetaType &type)
{
    return type.isValid() ? QByteArray(type.name()) : QByteArrayLiteral("<unregistered>");
}

// Serves the messages only: matching goes pair by pair in sameSignature(), because the QObject*
// allowance needs both sides. No parameters give an empty text, so a method prints as "closed()".
[[nodiscard]] QByteArray parameterTypes(const QMetaMethod &method)
{
    QByteArrayList types;
    for (int i = 0; i < method.parameterCount(); ++i)
        types << typeName(method.parameterMetaType(i));
    return types.join(',');
}

// A fake's QObject* takes or gives what the store's typed pointer does: in a view test the object
// handed over is itself a fake.
[[nodiscard]] bool sameType(const QMetaType &fake, const QMetaType &real)
{
    // The allowance runs one way. A fake's QObject* matches a real pointer to any QObject class,
    // but a typed pointer on the fake against another pointer type on the store still falls
    // through to the name comparison and fails.
    const bool anyStore =
        fake == QMetaType::fromType<QObject *>() && real.flags().testFlag(QMetaType::PointerToQObject);
    return anyStore || typeName(fake) == typeName(real);
}

// Parameters are compared by value type: moc drops const and the reference, so `const QString &`
// counts as QString here and in the messages.
[[nodiscard]] bool sameSignature(const QMetaMethod &fake, const QMetaMethod &real)
{
    // The counts must be equal before the loop, which uses one index for both methods.
    if (fake.parameterCount() != real.parameterCount() || !sameType(fake.returnMetaType(), real.returnMetaType()))
        return false;
    for (int i = 0; i < fake.parameterCount(); ++i) {
        if (!sameType(fake.parameterMetaType(i), real.parameterMetaType(i)))
            return false;
    }
    return true;
}

// Slots and Q_INVOKABLE methods count as one kind, since QML calls both the same way. A signal is
// the other kind, because QML attaches a handler to it.
[[nodiscard]] bool sameKind(const QMetaMethod &a, const QMetaMethod &b)
{
    return (a.methodType() == QMetaMethod::Signal) == (b.methodType() == QMetaMethod::Signal);
}

// A property of one of the real stores with the fake's name and type.
[[nodiscard]] QString checkProperty(const QMetaProperty &fake, const QList<const QMetaObject *> &reals)
{
    // The first store in the list that has the name decides. If its type differs, the fault is
    // returned at once and later stores are not asked, so the order of `reals` matters for a fake
    // of several stores.
    for (const QMetaObject *real : reals) {
        // The lookup includes base classes, so a property the real store inherits is found too; -1
        // means this store lacks it.
        const int index = real->indexOfProperty(fake.name());
        if (index < 0)
            continue;
        const QMetaProperty match = real->property(index);
        // Compares names directly and not through sameType(): a property typed QObject* on the
        // fake must be QObject* on the store as well. The allowance is for method parameters and
        // results.
        if (typeName(match.metaType()) == typeName(fake.metaType()))
            return {};
        return QStringLiteral("property %1 is %2 on the fake but %3 on %4")
            .arg(QLatin1String(fake.name()), QLatin1String(typeName(fake.metaType())),
                 QLatin1String(typeName(match.metaType())), QLatin1String(real->className()));
    }
    return QStringLiteral("property %1 (%2) is not on the real store")
        .arg(QLatin1String(fake.name()), QLatin1String(typeName(fake.metaType())));
}

// A signal or invokable of one of the real stores with the fake's name, kind, parameter and result types.
[[nodiscard]] QString checkMethod(const QMetaMethod &fake, const QList<const QMetaObject *> &reals)
{
    // Collects public members with the right name but the wrong kind or signature, so the message
    // can show what the store offers instead.
    QStringList near;
    for (const QMetaObject *real : reals) {
        // Starts at 0 and not at methodOffset(), so methods the real store inherits count as its
        // own. A method with default arguments appears once for each way to call it, and a fake
        // may match any of these.
        for (int i = 0; i < real->methodCount(); ++i) {
            const QMetaMethod candidate = real->method(i);
            if (candidate.name() != fake.name() || candidate.access() != QMetaMethod::Public)
                continue;
            // One exact match on any store ends the search. Until then every overload is tried,
            // unlike checkProperty(), which stops at the first store with the name.
            if (sameKind(candidate, fake) && sameSignature(fake, candidate))
                return {};
            near << QStringLiteral("%1 %2::%3(%4)")
                        .arg(QLatin1String(typeName(candidate.returnMetaType())), QLatin1String(real->className()),
                             QLatin1String(candidate.name()), QLatin1String(parameterTypes(candidate)));
        }
    }
    const QString kind =
        fake.methodType() == QMetaMethod::Signal ? QStringLiteral("signal") : QStringLiteral("invokable");
    QString message = QStringLiteral("%1 %2 %3(%4) is not on the real store")
                          .arg(kind, QLatin1String(typeName(fake.returnMetaType())), QLatin1String(fake.name()),
                               QLatin1String(parameterTypes(fake)));
    // Left out when no store has the name at all, so the reader can tell a missing member from a
    // changed one.
    if (!near.isEmpty())
        message += QStringLiteral("; it has ") + near.join(QStringLiteral(", "));
    return message;
}

// Every difference between what the fake shows QML and what its real stores have.
[[nodiscard]] QStringList contractFaults(const QMetaObject &fake, const QList<const QMetaObject *> &reals)
{
    // Property faults come before method faults, and an empty list means the contract holds.
    // ContractCheck compares the joined text, so wording and order are part of what it tests.
    QStringList faults;
    // Begins at the fake's own first property, which skips objectName and anything else a base
    // class declares; the method loop below does the same with destroyed(), deleteLater() and the
    // like.
    for (int i = fake.propertyOffset(); i < fake.propertyCount(); ++i) {
        if (const QString fault = checkProperty(fake.property(i), reals); !fault.isEmpty())
            faults << fault;
    }
    for (int i = fake.methodOffset(); i < fake.methodCount(); ++i) {
        const QMetaMethod method = fake.method(i);
        // The exemption goes by full signature: `changed()` is skipped, while a `changed(int)`
        // would have to exist on the store.
        if (method.access() != QMetaMethod::Public || testOnlyMembers.contains(method.methodSignature()))
            continue;
        if (const QString fault = checkMethod(method, reals); !fault.isEmpty())
            faults << fault;
    }
    return faults;
}

// A store and fakes of it, one fault each, to show what the check catches.
class ShapeStore : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
public:
    [[nodiscard]] QString title() const { return {}; }
    // The fakes below vary this one method in its parameter, its result and its kind, one at a
    // time.
    Q_INVOKABLE void open(int) {}
Q_SIGNALS:
    void titleChanged();
};

// The case without faults. Its `changed()` is not on ShapeStore and passes through
// testOnlyMembers, while `titleChanged()` is found there. The title property announces itself with
// a different signal than the store's, which is allowed: only name and type are compared.
class MatchingFake : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title MEMBER title NOTIFY changed)
public:
    QString title;
    Q_INVOKABLE void open(int) {}
Q_SIGNALS:
    void changed();
    void titleChanged();
};

// CONSTANT in place of a NOTIFY signal keeps the class to a single fault, as no signal of its own
// has to be matched.
class RenamedPropertyFake : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
public:
    QString heading;
};

// The name is found on the store, so the message gives both types instead of calling the property
// missing.
class RetypedPropertyFake : public QObject {
    Q_OBJECT
    Q_PROPERTY(int title MEMBER title CONSTANT)
public:
    int title = 0;
};

class RetypedParameterFake : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void open(const QString &) {}
};

// Name and parameter agree, so only the result type check in sameSignature() can reject it.
class RetypedResultFake : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE bool open(int) { return true; }
};

// Name, parameter and void result all equal the store's invokable, so sameKind() alone tells the
// two apart.
class InvokableAsSignalFake : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void open(int);
};

// ShapeStore has nothing called `closed`, so the message ends without the "it has" part.
class ExtraSignalFake : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void closed();
};

struct CheckCase {
    // Becomes the end of the test's name through the lambda in the instantiation, so it must be
    // unique and hold only letters, digits and underscores.
    const char *name;
    // A pointer to static data made by moc; the check reads the class description and needs no
    // instance of the fake.
    const QMetaObject *fake;
    // The whole expected text of contractFaults(), joined by line breaks; empty when the fake
    // matches.
    QString fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CheckCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const CheckCase &check, std::ostream *out)
{
    *out << check.name;
}

class ContractCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ContractCheck, ReportsEachDifferenceFromTheRealStore)
{
    const CheckCase &check = GetParam();
    // Both sides become std::string because GoogleTest prints that as text, which it does not do
    // for a QString.
    EXPECT_EQ(contractFaults(*check.fake, {&ShapeStore::staticMetaObject}).join(u'\n').toStdString(),
              check.fault.toStdString());
}

// Each fake is paired with the exact message it must cause. A change to the wording in
// checkProperty() or checkMethod() has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContractCheck,
    ::testing::Values(
        CheckCase{"matching", &MatchingFake::staticMetaObject, {}},
        CheckCase{"renamedProperty", &RenamedPropertyFake::staticMetaObject,
                  QStringLiteral("property heading (QString) is not on the real store")},
        CheckCase{"retypedProperty", &RetypedPropertyFake::staticMetaObject,
                  QStringLiteral("property title is int on the fake but QString on tervane::testing::ShapeStore")},
        CheckCase{"retypedParameter", &RetypedParameterFake::staticMetaObject,
                  QStringLiteral("invokable void open(QString) is not on the real store; it has "
                                 "void tervane::testing::ShapeStore::open(int)")},
        CheckCase{"retypedResult", &RetypedResultFake::staticMetaObject,
                  QStringLiteral("invokable bool open(int) is not on the real store; it has "
                                 "void tervane::testing::ShapeStore::open(int)")},
        CheckCase{"invokableAsSignal", &InvokableAsSignalFake::staticMetaObject,
                  QStringLiteral("signal void open(int) is not on the real store; it has "
                                 "void tervane::testing::ShapeStore::open(int)")},
        CheckCase{"extraSignal", &ExtraSignalFake::staticMetaObject,
                  QStringLiteral("signal void closed() is not on the real store")}),
    [](const ::testing::TestParamInfo<CheckCase> &info) { return std::string(info.param.name); });

struct Contract {
    const QMetaObject *fake;
    // Usually one store; a fake that stands in for several stores at once lists them all.
    QList<const QMetaObject *> reals;
};

// Names the fake's class in the test output, where the parameter would otherwise be a dump of
// pointers.
void PrintTo(const Contract &contract, std::ostream *out)
{
    *out << contract.fake->className();
}

class FakeStoreContract : public ::testing::TestWithParam<Contract> {};

TEST_P(FakeStoreContract, ShowsQmlOnlyWhatTheRealStoreHasWithTheSameTypes)
{
    const Contract &contract = GetParam();
    // Compared with an empty string instead of testing for emptiness, so a failure lists every
    // fault of the fake at once.
    EXPECT_EQ(contractFaults(*contract.fake, contract.reals).join(u'\n').toStdString(), std::string());
}

// A fake is checked only if it has an entry here, so a new one needs its own line. No name
// generator is given, so GoogleTest numbers the tests by position: the first is /0, and an entry
// put in the middle shifts those after it.
INSTANTIATE_TEST_SUITE_P(
    EveryFake, FakeStoreContract,
    ::testing::Values(
        Contract{&FakeBalanceStore::staticMetaObject, {&app::BalanceStore::staticMetaObject}},
        Contract{&FakePartnerProgramStore::staticMetaObject, {&app::PartnerProgramStore::staticMetaObject}},
        Contract{&FakeSubscriptionsStore::staticMetaObject, {&app::SubscriptionsStore::staticMetaObject}},
        Contract{&FakeOrdersStore::staticMetaObject, {&app::OrdersStore::staticMetaObject}},
        Contract{&FakeMainStore::staticMetaObject, {&app::MainStore::staticMetaObject}},
        Contract{&FakeLocaleStore::staticMetaObject, {&app::LocaleStore::staticMetaObject}},
        Contract{&FakeLogoStore::staticMetaObject, {&app::LogoStore::staticMetaObject}},
        Contract{&FakeLogoStoreFactory::staticMetaObject, {&app::LogoStoreFactory::staticMetaObject}},
        Contract{&FakeDebugStore::staticMetaObject, {&app::DebugStore::staticMetaObject}},
        Contract{&FakeTicketsStore::staticMetaObject, {&app::TicketsStore::staticMetaObject}},
        Contract{&FakeDirectoryStore::staticMetaObject, {&app::DirectoryStore::staticMetaObject}},
        Contract{&FakeLocalProxyFormStore::staticMetaObject, {&app::LocalProxyFormStore::staticMetaObject}},
        Contract{&FakeProxyStore::staticMetaObject, {&app::ProxyStore::staticMetaObject}},
        Contract{&FakeProxyDetailStore::staticMetaObject, {&app::ProxyStore::staticMetaObject}},
        Contract{&FakeSpeedProxyStore::staticMetaObject, {&app::ProxyStore::staticMetaObject}},
        Contract{&FakeSettingsScreenStore::staticMetaObject, {&app::SettingsStore::staticMetaObject}},
        Contract{&FakeSettingsStore::staticMetaObject, {&app::SettingsStore::staticMetaObject}},
        Contract{&FakeCheckerSettingsStore::staticMetaObject, {&app::SettingsStore::staticMetaObject}},
        Contract{&FakeSupportSettingsStore::staticMetaObject, {&app::SettingsStore::staticMetaObject}},
        // The filter page's lists come from the proxy, orders, settings and directory stores.
        Contract{&FakeFilterSources::staticMetaObject,
                 {&app::ProxyStore::staticMetaObject, &app::OrdersStore::staticMetaObject,
                  &app::SettingsStore::staticMetaObject, &app::DirectoryStore::staticMetaObject}},
        Contract{&FakeOverlays::staticMetaObject, {&app::OverlayModel::staticMetaObject}},
        // The navigation fake is also support's sheet host, the root view.
        Contract{&FakeNavigation::staticMetaObject,
                 {&app::NavigationService::staticMetaObject, &app::RootView::staticMetaObject}},
        Contract{&FakeSettingsNavigation::staticMetaObject, {&app::NavigationService::staticMetaObject}}));

} // namespace
} // namespace tervane::testing

#include "fake_store_contract_test.moc"
