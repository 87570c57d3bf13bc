// The local object database: the stored format keeps the model's identifiers, records round-trip
// through a reopen, transactions are all or nothing, and a store that cannot be opened says why.
#include "data/local_db/local_database_exception.h"
#include "data/local_db/object_box_module.h"
#include "data/local_db/tests/local_db_fixture.h"
#include "testing/support/run_task.h"

#include <QFile>
#include <QStandardPaths>

using namespace tervane::data;
using namespace tervane::data::testing;

namespace {

using ObjectStoreTest = LocalDbTest;

// (kind, uid, id, entity uid, type, flags) rows of the stored model, in a fixed order.
std::vector<std::tuple<std::string, std::string, qint64, qint64, qint64>> storedModel(sqlite3 *db)
{
    // Rows come back sorted by kind, then entity_uid, then id. The entity_uid column takes part in
    // the sorting alone and is not copied into the tuple, so the tuple holds kind, uid, id, type
    // and flags.
    std::vector<std::tuple<std::string, std::string, qint64, qint64, qint64>> rows;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind, uid, id, type, flags FROM objectbox_model ORDER BY kind, entity_uid, id", -1,
        &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // The text pointers stay valid only until the next step or the finalize, so building
        // std::string copies here is what lets the rows outlive the statement.
        rows.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)),
            reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)), sqlite3_column_int64(statement, 2),
            sqlite3_column_int64(statement, 3), sqlite3_column_int64(statement, 4));
    }
    sqlite3_finalize(statement);
    return rows;
}

// Looks the name up in SQLite's own catalogue. The type tells a table from an index, so an index
// name asked for as a table is not found.
bool sqliteObjectExists(sqlite3 *db, const char *type, const QString &name)
{
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = ?1 AND name = ?2", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, type, -1, SQLITE_TRANSIENT);
    const QByteArray utf8 = name.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the bind, so the statement does not
    // depend on how long the buffer lives.
    sqlite3_bind_text(statement, 2, utf8.constData(), -1, SQLITE_TRANSIENT);
    // One step is enough: a row means the object exists, while the end of the result or an error
    // both read as not found.
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    sqlite3_finalize(statement);
    return found;
}

// The uid is part of each table and index name, so a changed uid in the model would leave the data
// stored under the old name out of reach. Checking the literal names pins the format of files that
// already exist.
TEST_F(ObjectStoreTest, TablesColumnsAndTheIndexAreNamedByTheModelsUniqueIds)
{
    EXPECT_TRUE(sqliteObjectExists(store->handle(), "table", QStringLiteral("entity_9186468138033839141")));
    EXPECT_TRUE(sqliteObjectExists(store->handle(), "table", QStringLiteral("entity_4393021803729624251")));
    EXPECT_TRUE(sqliteObjectExists(store->handle(), "table", QStringLiteral("entity_8451915568545139076")));
    EXPECT_TRUE(sqliteObjectExists(store->handle(), "table", QStringLiteral("entity_1681655187796760827")));
    EXPECT_TRUE(sqliteObjectExists(store->handle(), "index", QStringLiteral("index_5576914315541734360")));

    // Each entity and each property has its own row, so 4 + 20 gives the 24 expected below.
    const auto rows = storedModel(store->handle());
    // Four entities and 2 + 3 + 3 + 12 properties.
    ASSERT_EQ(rows.size(), 24U);
    using Row = std::tuple<std::string, std::string, qint64, qint64, qint64>;
    // The whole tuple is compared, so a property that keeps its uid but changes its id, type or
    // flags also fails.
    const auto contains = [&](const Row &row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
    EXPECT_TRUE(contains(Row{"entity", "1681655187796760827", 4, 0, 0}));
    EXPECT_TRUE(contains(Row{"property", "4560356131147302470", 1, 6, 129})); // ProxyLocalState.proxyId
    EXPECT_TRUE(contains(Row{"property", "6920056736255814780", 2, 9, 2080})); // ProxyTrafficLocal.trafficKey
    EXPECT_TRUE(contains(Row{"property", "7536520202556755691", 8, 10, 0})); // LocalProxyLocal.createdAt
    EXPECT_TRUE(contains(Row{"property", "6252854513923761291", 12, 9, 0})); // LocalProxyLocal.countryCode
}

// The values are picked to expose lossy storage: non-Latin text, a byte count beyond 32 bits, a
// time with milliseconds and a time before the epoch.
TEST_F(ObjectStoreTest, EveryEntityRoundTripsThroughAReopen)
{
    ProxyLocalState state{.proxyId = 57, .type = QStringLiteral("SOCKS5")};
    // 9,000,000,000 is above 4,294,967,295, the largest unsigned 32-bit value, so a narrower
    // column or cast would change it.
    ProxyTrafficCheckpointLocal checkpoint{
        .id = 1, .trafficKey = QStringLiteral("guest:3"), .singboxDownloadedBytes = 9'000'000'000};
    ProxyTrafficLocal traffic{.id = 0, .trafficKey = QStringLiteral("guest:3"), .downloadedBytes = 123'456};
    // The creation time ends in 123 ms and the update time is 1.5 s before the epoch, so rounding
    // to seconds or refusing negative times would break the comparison after the reopen.
    LocalProxyLocal proxy{
        .id = 0,
        .name = QStringLiteral("Офис"),
        .host = QStringLiteral("2001:db8::1"),
        .port = 1080,
        .protocol = QStringLiteral("socks"),
        .authenticationMethod = QStringLiteral("credentials"),
        .username = QStringLiteral("alice"),
        .secretId = QStringLiteral("TervaneLocalProxySecret:1"),
        .publicIp = QStringLiteral("198.51.100.7"),
        .countryCode = QStringLiteral("DE"),
        .createdAt = QDateTime::fromMSecsSinceEpoch(1'767'268'800'123, Qt::UTC),
        .updatedAt = QDateTime::fromMSecsSinceEpoch(-1'500, Qt::UTC),
    };
    store->box<ProxyLocalState>().put(state);
    store->box<ProxyTrafficCheckpointLocal>().put(checkpoint);
    // With id 0 the box assigns the id, returns it and writes it back into the record. The later
    // comparison needs that, because the stored record carries the new id.
    const qint64 trafficId = store->box<ProxyTrafficLocal>().put(traffic);
    const qint64 proxyId = store->box<LocalProxyLocal>().put(proxy);
    EXPECT_EQ(traffic.id, trafficId) << "a new record learns its id";
    EXPECT_EQ(proxy.id, proxyId);
    EXPECT_GT(proxyId, 0);

    // Reading after the reopen proves that the values reached the disk. The boxes are asked for
    // again from the store instead of being kept across it.
    reopen();
    EXPECT_EQ(store->box<ProxyLocalState>().get(57), state);
    EXPECT_EQ(store->box<ProxyTrafficCheckpointLocal>().get(1), checkpoint);
    EXPECT_EQ(store->box<ProxyTrafficLocal>().get(trafficId), traffic);
    EXPECT_EQ(store->box<LocalProxyLocal>().get(proxyId), proxy);
}

// A row written by plain SQL with nothing but its id stands for a record whose other columns are
// NULL. Reading it must give usable defaults rather than fail.
TEST_F(ObjectStoreTest, MissingValuesReadAsEmptyTextZeroAndTheEpoch)
{
    sql(QStringLiteral("INSERT INTO entity_1681655187796760827 (property_884720383613692971) VALUES (5)"));
    const auto proxy = store->box<LocalProxyLocal>().get(5);
    ASSERT_TRUE(proxy);
    for (const QString *text : {&proxy->name, &proxy->host, &proxy->protocol, &proxy->authenticationMethod,
             &proxy->username, &proxy->secretId, &proxy->publicIp, &proxy->countryCode}) {
        EXPECT_TRUE(text->isEmpty());
        // A null QString also counts as empty, so this second check is what tells empty text from
        // null text.
        EXPECT_FALSE(text->isNull());
    }
    EXPECT_EQ(proxy->port, 0);
    EXPECT_EQ(proxy->createdAt, LocalProxyLocal::epoch());
    EXPECT_EQ(proxy->updatedAt, LocalProxyLocal::epoch());
}

// Two kinds of id are covered: one that the caller sets, where a second put overwrites, and one
// that the store hands out, where a removed id must stay retired.
TEST_F(ObjectStoreTest, SelfAssignedIdsReplaceAndAssignedIdsAreNeverGivenOutAgain)
{
    auto states = store->box<ProxyLocalState>();
    ProxyLocalState first{.proxyId = 57, .type = QStringLiteral("HTTP")};
    ProxyLocalState second{.proxyId = 57, .type = QStringLiteral("VLESS")};
    states.put(first);
    states.put(second);
    EXPECT_EQ(states.count(), 1);
    // Both records carry id 57, so the second put replaces HTTP with VLESS and the count stays at
    // 1.
    EXPECT_EQ(states.get(57)->type, QStringLiteral("VLESS"));

    // A removed local proxy's id (and the secret key named after it) never comes back.
    auto proxies = store->box<LocalProxyLocal>();
    LocalProxyLocal a;
    LocalProxyLocal b;
    proxies.put(a);
    proxies.put(b);
    // The newest record is the one removed, as that is the case where taking the highest remaining
    // id plus one would fail: with ids 1 and 2, removing 2 would give 2 out again.
    ASSERT_TRUE(proxies.remove(b.id));
    LocalProxyLocal c;
    proxies.put(c);
    EXPECT_GT(c.id, b.id);
}

TEST_F(ObjectStoreTest, UniqueTrafficKeyRefusesASecondRecordAndKeepsTheFirst)
{
    auto traffic = store->box<ProxyTrafficLocal>();
    ProxyTrafficLocal first{.id = 0, .trafficKey = QStringLiteral("guest:1"), .downloadedBytes = 10};
    traffic.put(first);
    // Id 0 asks for a new record, so the clash comes from the traffic key and not from the id.
    ProxyTrafficLocal second{.id = 0, .trafficKey = QStringLiteral("guest:1"), .downloadedBytes = 20};
    EXPECT_THROW(traffic.put(second), UniqueViolationException);
    ASSERT_EQ(traffic.count(), 1);
    // The full comparison shows that the refused put did not overwrite the first record: its count
    // is still 10, not 20.
    EXPECT_EQ(traffic.getAll().front(), first);
    // Queries match exactly and case-sensitively.
    EXPECT_TRUE(
        traffic.query(query_properties::proxyTrafficLocalTrafficKey().equals(QStringLiteral("guest:1"))).findFirst());
    EXPECT_FALSE(
        traffic.query(query_properties::proxyTrafficLocalTrafficKey().equals(QStringLiteral("GUEST:1"))).findFirst());
}

// The transaction makes one update and one insert before it throws, so both kinds of write have to
// be undone.
TEST_F(ObjectStoreTest, ATransactionInterruptedHalfWayLeavesTheEarlierState)
{
    auto traffic = store->box<ProxyTrafficLocal>();
    ProxyTrafficLocal before{.id = 0, .trafficKey = QStringLiteral("guest:1"), .downloadedBytes = 100};
    // This put happens outside the transaction, so it is kept. It also fills in the id that the
    // copy made below relies on.
    traffic.put(before);

    EXPECT_THROW(store->runInTransaction(ObjectStore::TxMode::write,
                     [&] {
                         // The copy keeps the assigned id, which makes the next put an update of
                         // the same record instead of a second insert with a taken key.
                         ProxyTrafficLocal changed = before;
                         changed.downloadedBytes = 999;
                         traffic.put(changed);
                         ProxyTrafficLocal added{
                             .id = 0, .trafficKey = QStringLiteral("guest:2"), .downloadedBytes = 5};
                         traffic.put(added);
                         // Thrown after both writes, and expected to reach the caller with its
                         // type unchanged once the transaction is rolled back.
                         throw std::runtime_error("the program stopped half way");
                     }),
        std::runtime_error);

    reopen();
    const auto rows = store->box<ProxyTrafficLocal>().getAll();
    // One row means that guest:2 is gone, and the comparison after it means that guest:1 is back
    // at 100 instead of 999.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front(), before);
}

// Each case prepares a folder that must fail to open, then checks that the message names both the
// path and the cause.
TEST_F(ObjectStoreTest, AStoreThatCannotBeOpenedSaysWhereAndWhy)
{
    struct Case {
        const char *name;
        std::function<QString(QTemporaryDir &)> prepare; // returns the folder to open
        const char *reason;
    };
    const std::vector<Case> cases = {
        {"the path is a file",
            [](QTemporaryDir &folder) {
                // Opening for writing creates an empty file at the very path the store is given,
                // and the file object closes when the lambda returns.
                QFile file(folder.filePath(QStringLiteral("objectbox")));
                file.open(QIODevice::WriteOnly);
                return file.fileName();
            },
            "the path is not a folder"},
        {"a file in the way of the folder",
            [](QTemporaryDir &folder) {
                QFile file(folder.filePath(QStringLiteral("blocked")));
                file.open(QIODevice::WriteOnly);
                // The parent of the returned path is a file, so no folder can be made beneath it.
                return folder.filePath(QStringLiteral("blocked/objectbox"));
            },
            "the folder could not be created"},
        {"a damaged database file",
            [](QTemporaryDir &folder) {
                const QString path = folder.filePath(QStringLiteral("objectbox"));
                QDir().mkpath(path);
                QFile file(QDir(path).filePath(ObjectStore::fileName));
                file.open(QIODevice::WriteOnly);
                // An SQLite file starts with a fixed header, and 4096 letters x do not match it.
                // The expected reason is SQLite's own message for that.
                file.write(QByteArray(4096, 'x'));
                return path;
            },
            "file is not a database"},
        {"identifiers that disagree with the model",
            [](QTemporaryDir &folder) {
                const QString path = folder.filePath(QStringLiteral("objectbox"));
                {
                    // The first open creates a valid store, then one stored id is changed from 4
                    // to 7. The inner block releases this store before the path is opened again by
                    // the loop.
                    const auto other = ObjectStore::open(path, getObjectBoxModel());
                    sqlite3_exec(other->handle(), "UPDATE objectbox_model SET id = 7 WHERE uid = '1681655187796760827'",
                        nullptr, nullptr, nullptr);
                }
                return path;
            },
            "entity LocalProxyLocal is stored with id 7, not 4"},
    };
    for (const Case &c : cases) {
        // A fresh folder for each case keeps the files of one case from affecting the next.
        QTemporaryDir folder;
        const QString path = c.prepare(folder);
        try {
            (void)ObjectStore::open(path, getObjectBoxModel());
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": the store opened";
        } catch (const LocalDatabaseException &error) {
            // The message shows the path with the platform's separators, so the expected path is
            // converted first; on Windows the slashes become backslashes.
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << c.name << ": " << error.what();
            EXPECT_TRUE(error.message().contains(QLatin1String(c.reason))) << c.name << ": " << error.what();
        }
    }
}

TEST_F(ObjectStoreTest, TheModuleOpensTheSameFolderUnderApplicationSupportEveryTime)
{
    const QString expected
        = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("objectbox"));
    EXPECT_EQ(ObjectBoxModule::storeDirectory(), expected);
    {
        // The block drops this reference before the second call, so the record is looked up
        // through a store that was asked for anew.
        const auto first = tervane::testing::runTask(ObjectBoxModule::provideStore());
        ProxyLocalState state{.proxyId = 3, .type = QStringLiteral("HTTP")};
        first->box<ProxyLocalState>().put(state);
    }
    const auto second = tervane::testing::runTask(ObjectBoxModule::provideStore());
    EXPECT_EQ(second->box<ProxyLocalState>().get(3)->type, QStringLiteral("HTTP"));
    // The folder belongs to the application data location and not to a temporary folder made here,
    // so the record is removed to keep it out of later runs.
    second->box<ProxyLocalState>().removeAll();
}

} // namespace
