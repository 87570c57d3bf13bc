/*
 * Checks how a change to a property travels to those who depend on it. A setter calls notify(),
 * which emits at once or, inside an Action, when the outermost Action ends; the signal then makes
 * a Computed or a Reaction evaluate again, and these pass the change on only if their own result
 * differs. Counter is the observed object for all of that. The list model is tested apart, with
 * Row as its item, for the roles and the signals it gives to views.
 */
#include "shared/reactive/action.h"
#include "shared/reactive/computed.h"
#include "shared/reactive/gadget_list_model.h"
#include "shared/reactive/reaction.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace tervane::shared;

namespace {

// The two setters differ on purpose: value stays silent when it is set to what it already holds,
// other announces every write. isEven is derived from value and has a signal of its own.
class Counter : public QObject {
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(int other READ other NOTIFY otherChanged)
    Q_PROPERTY(bool isEven READ isEven NOTIFY isEvenChanged)
public:
    // Connected in the constructor's body, when the QObject base and _isEven are both complete.
    Counter() { _isEven.dependsOn(this, &Counter::valueChanged); }
    [[nodiscard]] int value() const { return _value; }
    [[nodiscard]] int other() const { return _other; }
    [[nodiscard]] bool isEven() const { return _isEven.get(); }
    void setValue(int value)
    {
        if (_value == value)
            return;
        _value = value;
        // The new value is stored before the notification, so a listener that reads value() gets
        // the current one.
        notify(this, &Counter::valueChanged);
    }
    void setOther(int other)
    {
        _other = other;
        notify(this, &Counter::otherChanged);
    }

Q_SIGNALS:
    void valueChanged();
    void otherChanged();
    void isEvenChanged();

private:
    int _value = 0;
    int _other = 0;
    // Declared after _value, which the function reads, so that _value is already initialised
    // whenever it runs.
    Computed<bool, Counter> _isEven{this, &Counter::isEvenChanged, [this] { return _value % 2 == 0; }};
};

struct Row {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int size MEMBER size)
public:
    QString name;
    int size = 0;
    // Compares both fields, so rows with the same name but another size count as different.
    bool operator==(const Row &) const = default;
};

} // namespace

TEST(Action, BatchesNotificationsUntilTheOutermostActionEnds)
{
    Counter counter;
    QSignalSpy valueSpy(&counter, &Counter::valueChanged);
    QSignalSpy otherSpy(&counter, &Counter::otherChanged);
    // Starts at a value the counter never holds here, so a listener that was not called can't pass
    // for one that saw 0.
    int seenValueAtEmit = -1;
    QObject::connect(&counter, &Counter::valueChanged, [&] { seenValueAtEmit = counter.value(); });
    {
        Action outer;
        counter.setValue(1);
        {
            Action inner;
            counter.setValue(2);
            counter.setOther(5);
        }
        // The inner action has ended, but the outer one is still open, so its end must not release
        // anything.
        EXPECT_EQ(valueSpy.count(), 0);
        counter.setValue(3);
    }
    // Three writes of value become one signal, sent after the last of them, so the listener sees 3
    // and neither 1 nor 2.
    EXPECT_EQ(valueSpy.count(), 1);
    EXPECT_EQ(otherSpy.count(), 1);
    EXPECT_EQ(seenValueAtEmit, 3);
}

TEST(Action, FlushesWhenTheActionEndsByAnException)
{
    Counter counter;
    QSignalSpy spy(&counter, &Counter::valueChanged);
    // The change made before the throw stays, so its signal is still due. It is sent while the
    // exception passes through, which must also leave no batch open, or later notifications would
    // be held back.
    EXPECT_THROW(runInAction([&] {
                     counter.setValue(4);
                     throw std::runtime_error("fail");
                 }),
                 std::runtime_error);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(Action::isBatching());
}

TEST(Action, DropsNotificationsOfObjectsDestroyedInTheBatch)
{
    auto counter = std::make_unique<Counter>();
    bool emitted = false;
    QObject::connect(counter.get(), &Counter::valueChanged, [&] { emitted = true; });
    {
        Action action;
        counter->setValue(9);
        // The counter dies with its notification still waiting; the flush at the closing brace
        // must skip it instead of reaching a destroyed object.
        counter.reset();
    }
    EXPECT_FALSE(emitted);
}

TEST(Computed, ReannouncesOnlyWhenTheDerivedValueChanges)
{
    Counter counter;
    QSignalSpy spy(&counter, &Counter::isEvenChanged);
    (void)counter.isEven();
    counter.setValue(2); // still even
    EXPECT_EQ(spy.count(), 0);
    // 3 is odd, so the derived value turns from true to false and is announced once; the step from
    // 0 to 2 changed value but not isEven.
    counter.setValue(3);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(counter.isEven());
}

TEST(Reaction, RunsTheEffectOnChangedValuesUntilDisposed)
{
    Counter counter;
    QList<int> seen;
    // The first function gives the watched value, the second runs when that value changes.
    // Starting only records the current 0, which is why the list of seen values has no 0 in it.
    auto disposer = Reaction<int>([&] { return counter.value() / 10; }, [&](const int &tens) { seen << tens; })
                        .on(&counter, &Counter::valueChanged)
                        .start();
    counter.setValue(5);  // tens still 0: no effect
    counter.setValue(15); // tens 1
    counter.setValue(19); // tens 1: no effect
    counter.setValue(20);
    EXPECT_EQ(seen, (QList<int>{1, 2}));
    disposer.dispose();
    // Would give 9 tens and a third entry if the reaction were still connected.
    counter.setValue(99);
    EXPECT_EQ(seen, (QList<int>{1, 2}));
}

TEST(Reaction, FireImmediatelyAndCustomEquality)
{
    Counter counter;
    QList<int> seen;
    // The custom equality treats numbers less than 5 apart as the same. The effect runs at once
    // with 0; 3 is too close to 0 and is skipped; 8 is at least 5 away from both and runs.
    auto disposer = Reaction<int>([&] { return counter.value(); }, [&](const int &value) { seen << value; })
                        .on(&counter, &Counter::valueChanged)
                        .fireImmediately()
                        .equals([](const int &a, const int &b) { return std::abs(a - b) < 5; })
                        .start();
    counter.setValue(3);
    counter.setValue(8);
    EXPECT_EQ(seen, (QList<int>{0, 8}));
}

TEST(Reaction, DestroyingTheDisposerEndsTheReaction)
{
    Counter counter;
    int runs = 0;
    {
        // The disposer owns the reaction: leaving the block ends it without a call to dispose(),
        // so the later write of 2 isn't counted.
        auto disposer = Reaction<int>([&] { return counter.value(); }, [&](const int &) { ++runs; })
                            .on(&counter, &Counter::valueChanged)
                            .start();
        counter.setValue(1);
    }
    counter.setValue(2);
    EXPECT_EQ(runs, 1);
}

TEST(ListModel, ExposesGadgetPropertiesAsRolesAndAnnouncesMinimalChanges)
{
    ListModel<Row> model;
    // Checks the model's consistency along with its signals and aborts on a violation, so it
    // guards each change below without an expectation of its own.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    model.setItems({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
    EXPECT_EQ(resets.count(), 1);
    const auto roles = model.roleNames();
    // Roles are numbered from Qt::UserRole + 1 in the order of the properties; size is the second,
    // and name would be + 1.
    EXPECT_EQ(roles.key("name"), Qt::UserRole + 2);
    EXPECT_EQ(model.data(model.index(1), roles.key("size")).toInt(), 2);

    // Same length and only the second row differs, so the model reports that row alone. A reset
    // would make views drop their state, such as the scroll position.
    model.setItems({{QStringLiteral("a"), 1}, {QStringLiteral("b"), 3}});
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    // The first argument of dataChanged is the top left index of the changed range, here row 1.
    EXPECT_EQ(changes.first().first().toModelIndex().row(), 1);

    model.append({{QStringLiteral("c"), 4}});
    EXPECT_EQ(model.count(), 3);
    model.removeAt(0);
    EXPECT_EQ(model.items().first().name, QStringLiteral("b"));
}

#include "reactive_test.moc"
