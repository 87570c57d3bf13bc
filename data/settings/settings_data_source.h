/*
 * Defines one asynchronous interface for the account settings, so that the code above it need not
 * know where an answer comes from. Each operation returns a task that yields a Result, which means
 * a caller awaits first and then checks for failure before using the value. Arguments are taken by
 * value because an implementation may be a coroutine that is still suspended when the caller's own
 * variables are gone. Lists of tags and access addresses come in pages, while the FAQ comes as one
 * plain list.
 */
#pragma once

#include "domain/entities/access_ip_model.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/faq_model.h"
#include "domain/entities/pagination_response_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "domain/entities/settings_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/exceptions/result.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tervane::data {

// The account settings, from the web API ("remote") or from fixed samples ("mock").
class SettingsDataSource {
public:
    // Virtual, so deleting an implementation through a pointer to this base runs the derived
    // destructor.
    virtual ~SettingsDataSource() = default;

    virtual QCoro::Task<shared::Result<domain::UserModel>> fetchUser() = 0;
    // The sources are not interchangeable here: the remote one answers this with a failure, so the
    // repository asks the mock.
    virtual QCoro::Task<shared::Result<domain::SettingsModel>> fetchSettingsUser() = 0;
    virtual QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::TagsModel>>> fetchTags(
        shared::Json query) = 0;
    // body: {"value", "color"}.
    virtual QCoro::Task<shared::Result<bool>> createTags(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<bool>> deleteTags(qint64 tagId) = 0;
    virtual QCoro::Task<shared::Result<domain::PaginationResponseModel<domain::AccessIpModel>>> fetchAccessIp(
        shared::Json query) = 0;
    // body: {"value", "name"}.
    virtual QCoro::Task<shared::Result<bool>> createAccessIp(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<bool>> deleteAccessIp(qint64 accessIpId) = 0;
    // query: {"lang", "key"}.
    virtual QCoro::Task<shared::Result<QList<domain::FAQModel>>> fetchFAQ(shared::Json query) = 0;
    // body: {"password"}.
    virtual QCoro::Task<shared::Result<bool>> updatePassword(shared::Json body) = 0;
    virtual QCoro::Task<shared::Result<bool>> deleteAccount() = 0;
    // The default protocol's label, kept on the device only.
    virtual QCoro::Task<shared::Result<QString>> fetchProtocol() = 0;
    // In the remote source a label that could not be saved comes back as a failure, not as a
    // successful false.
    virtual QCoro::Task<shared::Result<bool>> changeProtocol(QString protocolLabel) = 0;
    // The notification flag, kept on the device only.
    virtual QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() = 0;
    virtual QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool enabled) = 0;
    virtual QCoro::Task<shared::Result<QList<domain::ProxyCheckResultModel>>> checkProxy(
        QList<domain::CheckProxyModel> proxies) = 0;
    virtual QCoro::Task<shared::Result<QList<domain::CheckResultSpeedModel>>> checkSpeed(
        QList<domain::ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) = 0;
};

} // namespace tervane::data
