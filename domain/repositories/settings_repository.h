/*
 * Declares the account-side operations: user and settings, tags, access addresses, help entries,
 * password and account removal, the default protocol, the push flag, and proxy checks. Each call
 * is awaited and yields a Result. Changes answer with a bool and not with the new data, so a
 * caller that shows a list has to fetch it again to see the stored state.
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
#include "domain/repositories/request_maps.h"
#include "shared/enums/shared_enums.h"
#include "shared/exceptions/result.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

namespace tervane::domain {

class SettingsRepository {
public:
    virtual ~SettingsRepository() = default;

    virtual QCoro::Task<shared::Result<UserModel>> fetchUser() = 0;
    virtual QCoro::Task<shared::Result<SettingsModel>> fetchSettingsUser() = 0;
    // Paged by the query, so reading all tags can take several calls.
    virtual QCoro::Task<shared::Result<PaginationResponseModel<TagsModel>>> fetchTags(QueryMap query) = 0;
    // body: {"value", "color"}.
    virtual QCoro::Task<shared::Result<bool>> createTags(BodyMap body) = 0;
    // Needs the tag's id, which createTags doesn't return; it comes from fetchTags.
    virtual QCoro::Task<shared::Result<bool>> deleteTags(qint64 tagId) = 0;
    virtual QCoro::Task<shared::Result<PaginationResponseModel<AccessIpModel>>> fetchAccessIp(QueryMap query) = 0;
    // body: {"value", "name"}.
    virtual QCoro::Task<shared::Result<bool>> createAccessIp(BodyMap body) = 0;
    // The id comes from fetchAccessIp, since createAccessIp answers with a bool.
    virtual QCoro::Task<shared::Result<bool>> deleteAccessIp(qint64 accessIpId) = 0;
    // query: {"lang", "key"}.
    virtual QCoro::Task<shared::Result<QList<FAQModel>>> fetchFAQ(QueryMap query) = 0;
    // body: {"password"}.
    virtual QCoro::Task<shared::Result<bool>> updatePassword(BodyMap body) = 0;
    virtual QCoro::Task<shared::Result<bool>> deleteAccount() = 0;
    // The default protocol's label.
    virtual QCoro::Task<shared::Result<QString>> fetchProtocol() = 0;
    // Takes the protocol as a label, the form in which fetchProtocol gives it, and not as a
    // TypeProxyEnum value.
    virtual QCoro::Task<shared::Result<bool>> changeProtokol(QString protocolLabel) = 0;
    // A successful Result holding false means that the flag is off, not that the call failed;
    // check the Result first and then its value.
    virtual QCoro::Task<shared::Result<bool>> fetchFlagPushNotification() = 0;
    virtual QCoro::Task<shared::Result<bool>> changeFlagPushNotification(bool enabled) = 0;
    // Takes CheckProxyModel entries, while checkSpeed below takes whole ProxyModel values.
    virtual QCoro::Task<shared::Result<QList<ProxyCheckResultModel>>> checkProxy(QList<CheckProxyModel> proxies) = 0;
    // defaultProtocol is used for proxies without a protocol choice of their own.
    virtual QCoro::Task<shared::Result<QList<CheckResultSpeedModel>>>
    checkSpeed(QList<ProxyModel> proxies, shared::TypeProxyEnum defaultProtocol) = 0;
};

} // namespace tervane::domain
