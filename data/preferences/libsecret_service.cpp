#include "data/preferences/libsecret_service.h"

#include "data/preferences/pending_outcome.h"

#include <QCoreApplication>
#include <QThread>

#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// GLib uses "signals" as a field name; this file declares no Qt signals.
#undef signals
#include <libsecret/secret.h>

namespace tervane::data {

// Shared by every call of one service: once the program quits, no answer is posted any more.
struct LibsecretCancel {
    std::mutex mutex;
    bool abandoned = false;
};

namespace {

using Answer = SecretService::Answer;
using Lookup = SecretService::Lookup;

const SecretSchema *libsecretKeySchema()
{
    static const SecretSchema schema = {
        "com.tervane.client.PreferencesKey",
        SECRET_SCHEMA_NONE,
        {
            // An earlier version's item: named by the preferences file's path.
            {"preferences", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"key-id", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

struct LibsecretErrorDeleter {
    void operator()(GError *error) const { g_error_free(error); }
};
using LibsecretError = std::unique_ptr<GError, LibsecretErrorDeleter>;

struct GObjectDeleter {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template<typename T>
using GObjectPointer = std::unique_ptr<T, GObjectDeleter>;

// A list of objects, each holding a reference.
struct ObjectList {
    GList *list = nullptr;
    ObjectList() = default;
    explicit ObjectList(GList *taken)
        : list(taken)
    {
    }
    ~ObjectList() { g_list_free_full(list, g_object_unref); }
    ObjectList(const ObjectList &) = delete;
    ObjectList &operator=(const ObjectList &) = delete;
    ObjectList(ObjectList &&other) noexcept
        : list(std::exchange(other.list, nullptr))
    {
    }
    ObjectList &operator=(ObjectList &&) = delete;
};

bool wasCancelled(const GError *error)
{
    return error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

Lookup failedBecause(Answer answer, const GError *error)
{
    if (wasCancelled(error))
        answer = Answer::dismissed;
    return {answer, {}, error != nullptr ? QString::fromUtf8(error->message) : QString(), false, {}};
}

QString pathOf(gpointer proxy)
{
    return QString::fromUtf8(g_dbus_proxy_get_object_path(G_DBUS_PROXY(proxy)));
}

// A new connection to the service with its collections read now: nothing from an earlier call.
struct FreshService {
    GObjectPointer<::SecretService> service;
    LibsecretError error;

    explicit FreshService(GCancellable *cancellable)
    {
        GError *raw = nullptr;
        service.reset(
            secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_LOAD_COLLECTIONS, cancellable, &raw));
        error.reset(raw);
    }

    // A collection by its alias; none when the alias names nothing. Never creates one.
    [[nodiscard]] GObjectPointer<SecretCollection> byAlias(const char *alias, GCancellable *cancellable) const
    {
        GError *raw = nullptr;
        SecretCollection *found =
            secret_collection_for_alias_sync(service.get(), alias, SECRET_COLLECTION_NONE, cancellable, &raw);
        LibsecretError ignored(raw);
        return GObjectPointer<SecretCollection>(found);
    }

    // The collections that may hold the key: all but the session's in-memory one.
    [[nodiscard]] std::vector<GObjectPointer<SecretCollection>> keepingCollections(GCancellable *cancellable) const
    {
        const auto session = byAlias("session", cancellable);
        const QString sessionPath = session ? pathOf(session.get()) : QString();
        std::vector<GObjectPointer<SecretCollection>> kept;
        const ObjectList all(secret_service_get_collections(service.get()));
        for (GList *each = all.list; each != nullptr; each = each->next) {
            if (pathOf(each->data) != sessionPath)
                kept.emplace_back(SECRET_COLLECTION(g_object_ref(each->data)));
        }
        return kept;
    }
};

GHashTable *libsecretAttributes(const SecretService::Item &item)
{
    const QByteArray attribute = item.attribute.toUtf8();
    const QByteArray value = item.value.toUtf8();
    return secret_attributes_build(libsecretKeySchema(), attribute.constData(), value.constData(), nullptr);
}

// The collection an item lives in: item paths are below their collection's path.
QString collectionOfItem(const QString &itemPath)
{
    return itemPath.left(itemPath.lastIndexOf(QLatin1Char('/')));
}

// The state of a found item: its secret when it is unlocked, never unlocking it.
Lookup readItem(SecretItem *item, GCancellable *cancellable)
{
    const QString collection = collectionOfItem(pathOf(item));
    if (secret_item_get_locked(item))
        return {Answer::locked, {}, {}, false, collection};
    GError *raw = nullptr;
    const gboolean loaded = secret_item_load_secret_sync(item, cancellable, &raw);
    const LibsecretError error(raw);
    SecretValue *value = loaded ? secret_item_get_secret(item) : nullptr;
    if (value == nullptr) {
        Lookup failed = failedBecause(Answer::locked, error.get());
        failed.collection = collection;
        return failed;
    }
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    Lookup found{Answer::present, QByteArray(bytes, static_cast<qsizetype>(length)), {}, false, collection};
    secret_value_unref(value);
    return found;
}

// A fresh service searched for the items of the program's schema matching the attributes (taken),
// locked ones included: a search never unlocks. `failed` tells a service or search that could not
// be had.
struct ItemSearch {
    FreshService fresh;
    ObjectList items;
    std::optional<Lookup> failed;
    bool anyLocked = false; // a collection that may keep the key is locked
    bool noCollection = false; // the service lists no collection that could keep the key
};

ItemSearch searchFreshService(GHashTable *attributes, GCancellable *cancellable)
{
    ItemSearch found{FreshService(cancellable)};
    if (!found.fresh.service) {
        found.failed = failedBecause(Answer::unavailable, found.fresh.error.get());
        g_hash_table_unref(attributes);
        return found;
    }
    const auto collections = found.fresh.keepingCollections(cancellable);
    // A password manager whose database is closed lists nothing: it cannot say the key is gone.
    found.noCollection = collections.empty();
    for (const auto &collection : collections)
        found.anyLocked = found.anyLocked || secret_collection_get_locked(collection.get());
    GError *raw = nullptr;
    found.items.list = secret_service_search_sync(found.fresh.service.get(), libsecretKeySchema(), attributes,
                                                  SECRET_SEARCH_ALL, cancellable, &raw);
    g_hash_table_unref(attributes);
    const LibsecretError error(raw);
    if (error)
        found.failed = failedBecause(Answer::unavailable, error.get());
    return found;
}

QString noCollectionDetail()
{
    return QStringLiteral("the secret service lists no collection");
}

SecretService::Lookup lookupNow(const SecretService::Item &item, GCancellable *cancellable)
{
    const ItemSearch found = searchFreshService(libsecretAttributes(item), cancellable);
    if (found.failed)
        return *found.failed;
    if (found.noCollection)
        return {Answer::unavailable, {}, noCollectionDetail(), false, {}};
    // An unlocked copy is read first; a locked one names the collection to unlock.
    std::optional<Lookup> locked;
    for (GList *each = found.items.list; each != nullptr; each = each->next) {
        Lookup read = readItem(SECRET_ITEM(each->data), cancellable);
        if (read.answer == Answer::present)
            return read;
        if (!locked)
            locked = std::move(read);
    }
    if (locked)
        return *locked;
    // Some services leave the items of a locked collection out of a search.
    return {Answer::absent, {}, {}, found.anyLocked, {}};
}

SecretService::Search searchNow(const QString &attribute, GCancellable *cancellable)
{
    const ItemSearch found = searchFreshService(secret_attributes_build(libsecretKeySchema(), nullptr), cancellable);
    if (found.failed)
        return {found.failed->answer, found.failed->detail, false, {}};
    if (found.noCollection)
        return {Answer::unavailable, noCollectionDetail(), false, {}};
    SecretService::Search search{Answer::present, {}, found.anyLocked, {}};
    const QByteArray name = attribute.toUtf8();
    for (GList *each = found.items.list; each != nullptr; each = each->next) {
        auto *item = SECRET_ITEM(each->data);
        // A locked item's attributes may not be readable: it may be any of ours.
        if (secret_item_get_locked(item)) {
            search.matches.append({QString(), readItem(item, cancellable)});
            continue;
        }
        GHashTable *itemAttributes = secret_item_get_attributes(item);
        const auto *value = static_cast<const gchar *>(g_hash_table_lookup(itemAttributes, name.constData()));
        const QString text = value != nullptr ? QString::fromUtf8(value) : QString();
        const bool carries = value != nullptr;
        g_hash_table_unref(itemAttributes);
        if (carries)
            search.matches.append({text, readItem(item, cancellable)});
    }
    if (search.matches.isEmpty())
        search.answer = Answer::absent;
    return search;
}

// The collection named, or the default one: the only one the prompt asks for.
GObjectPointer<SecretCollection> collectionNamed(const FreshService &fresh, const QString &path,
                                                 GCancellable *cancellable)
{
    if (path.isEmpty())
        return fresh.byAlias(SECRET_COLLECTION_DEFAULT, cancellable);
    const ObjectList all(secret_service_get_collections(fresh.service.get()));
    for (GList *each = all.list; each != nullptr; each = each->next) {
        if (pathOf(each->data) == path)
            return GObjectPointer<SecretCollection>(SECRET_COLLECTION(g_object_ref(each->data)));
    }
    return {};
}

SecretService::Lookup unlockNow(const QString &path, GCancellable *cancellable)
{
    const FreshService fresh(cancellable);
    if (!fresh.service)
        return failedBecause(Answer::unavailable, fresh.error.get());
    const auto collection = collectionNamed(fresh, path, cancellable);
    if (!collection)
        return {Answer::absent, {}, QStringLiteral("no such collection"), false, path};
    const QString named = pathOf(collection.get());
    if (!secret_collection_get_locked(collection.get()))
        return {Answer::present, {}, {}, false, named};
    GList *objects = g_list_append(nullptr, collection.get());
    GError *raw = nullptr;
    GList *unlockedList = nullptr;
    // Shows the desktop's unlock prompt for this one collection; returns once it is answered (or
    // given up at quit).
    secret_service_unlock_sync(fresh.service.get(), objects, cancellable, &unlockedList, &raw);
    g_list_free(objects);
    const LibsecretError error(raw);
    const ObjectList unlocked(unlockedList);
    if (error) {
        Lookup failed = failedBecause(Answer::locked, error.get());
        failed.collection = named;
        return failed;
    }
    return {unlocked.list != nullptr ? Answer::present : Answer::dismissed, {}, {}, false, named};
}

SecretService::Lookup storeNow(const SecretService::Item &item, const QByteArray &secret, GCancellable *cancellable)
{
    const FreshService fresh(cancellable);
    if (!fresh.service)
        return failedBecause(Answer::unavailable, fresh.error.get());
    // Only a keyring that is there and open takes the key: storing never prompts to unlock one,
    // nor to create one.
    const auto collection = fresh.byAlias(SECRET_COLLECTION_DEFAULT, cancellable);
    if (!collection)
        return {Answer::absent, {}, QStringLiteral("no default collection"), false, {}};
    const QString path = pathOf(collection.get());
    if (secret_collection_get_locked(collection.get()))
        return {Answer::locked, {}, {}, false, path};
    GHashTable *attributes = libsecretAttributes(item);
    SecretValue *value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    GError *raw = nullptr;
    // Replaces an item of the same attributes in that collection.
    SecretItem *created =
        secret_item_create_sync(collection.get(), libsecretKeySchema(), attributes, "Tervane preferences key", value,
                                SECRET_ITEM_CREATE_REPLACE, cancellable, &raw);
    secret_value_unref(value);
    g_hash_table_unref(attributes);
    const LibsecretError error(raw);
    const GObjectPointer<SecretItem> stored(created);
    if (error || !stored)
        return failedBecause(Answer::unavailable, error.get());
    return {Answer::present, {}, {}, false, path};
}

SecretService::Lookup removeNow(const SecretService::Item &item, GCancellable *cancellable)
{
    const ItemSearch found = searchFreshService(libsecretAttributes(item), cancellable);
    if (found.failed)
        return *found.failed;
    // Only unlocked copies are removed: removing never prompts.
    Lookup result{Answer::absent, {}, {}, false, {}};
    for (GList *each = found.items.list; each != nullptr; each = each->next) {
        auto *each_item = SECRET_ITEM(each->data);
        if (secret_item_get_locked(each_item)) {
            result = {Answer::locked, {}, {}, false, collectionOfItem(pathOf(each_item))};
            continue;
        }
        GError *raw = nullptr;
        const gboolean deleted = secret_item_delete_sync(each_item, cancellable, &raw);
        const LibsecretError error(raw);
        if (!deleted)
            return failedBecause(Answer::unavailable, error.get());
        if (result.answer == Answer::absent)
            result.answer = Answer::present;
    }
    return result;
}

// Runs the call with a main context of its own, run once more at the end: the D-Bus proxies made
// in the call free their signal subscriptions only on the context they were made on.
template<typename T>
T onOwnMainContext(const std::function<T()> &call)
{
    GMainContext *context = g_main_context_new();
    g_main_context_push_thread_default(context);
    T found = call();
    while (g_main_context_iteration(context, FALSE)) {}
    g_main_context_pop_thread_default(context);
    g_main_context_unref(context);
    return found;
}

// Runs a blocking libsecret call on a thread of its own; the event loop goes on until it answers.
// The thread is detached: a call that waits on a prompt the person leaves open never holds up the
// program's end, and the desktop's keyring drops the prompt of a program that has gone.
template<typename T>
QCoro::Task<T> libsecretOffTheEventLoop(std::shared_ptr<LibsecretCancel> cancel, std::function<T()> call)
{
    const auto answer = std::make_shared<PendingOutcome<T>>();
    // The event loop's thread object lives as long as that thread, so the answer can always be
    // posted to it until the program quits.
    QThread *const loopThread = QThread::currentThread();
    std::thread([answer, loopThread, cancel, call = std::move(call)] {
        T found = onOwnMainContext(call);
        const std::lock_guard<std::mutex> hold(cancel->mutex);
        if (cancel->abandoned)
            return;
        // Settled on the event loop's thread, where the waiting coroutine runs.
        QMetaObject::invokeMethod(
            loopThread, [answer, found] { answer->settle(found); }, Qt::QueuedConnection);
    }).detach();
    co_return co_await *answer;
}

} // namespace

LibsecretService::LibsecretService()
    : _cancel(std::make_shared<LibsecretCancel>())
{
    // Quitting while the unlock prompt is up ends the program: nothing waits for the prompt.
    if (QCoreApplication *const app = QCoreApplication::instance()) {
        const std::weak_ptr<LibsecretCancel> cancel = _cancel;
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, [cancel] {
            if (const auto alive = cancel.lock()) {
                const std::lock_guard<std::mutex> hold(alive->mutex);
                alive->abandoned = true;
            }
        });
    }
}

LibsecretService::~LibsecretService() = default;

void LibsecretService::abandon()
{
    const std::lock_guard<std::mutex> hold(_cancel->mutex);
    _cancel->abandoned = true;
}

// The calls are named before they are awaited: g++ 12 may destroy a temporary of a co_await
// expression twice.
QCoro::Task<SecretService::Lookup> LibsecretService::lookup(Item item)
{
    std::function<Lookup()> call = [item] { return lookupNow(item, nullptr); };
    auto answer = libsecretOffTheEventLoop(_cancel, std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Search> LibsecretService::search(QString attribute)
{
    std::function<Search()> call = [attribute] { return searchNow(attribute, nullptr); };
    auto answer = libsecretOffTheEventLoop(_cancel, std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::unlock(QString collection)
{
    std::function<Lookup()> call = [collection] { return unlockNow(collection, nullptr); };
    auto answer = libsecretOffTheEventLoop(_cancel, std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::store(Item item, QByteArray secret)
{
    std::function<Lookup()> call = [item, secret] { return storeNow(item, secret, nullptr); };
    auto answer = libsecretOffTheEventLoop(_cancel, std::move(call));
    co_return co_await std::move(answer);
}

QCoro::Task<SecretService::Lookup> LibsecretService::remove(Item item)
{
    std::function<Lookup()> call = [item] { return removeNow(item, nullptr); };
    auto answer = libsecretOffTheEventLoop(_cancel, std::move(call));
    co_return co_await std::move(answer);
}

} // namespace tervane::data
