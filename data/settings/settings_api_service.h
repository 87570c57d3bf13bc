#pragma once

#include "data/settings/models/access_ip_data.h"
#include "data/settings/models/faq_data.h"
#include "data/settings/models/tags_data.h"
#include "data/settings/models/user_data.h"
#include "domain/entities/check_proxy_model.h"
#include "domain/entities/check_result_speed_model.h"
#include "domain/entities/proxy_check_result_model.h"
#include "domain/entities/proxy_model.h"
#include "shared/enums/shared_enums.h"
#include "shared/json/json.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace tervane::data {

class ProxyChecker;
class RestApiClient;
class SpeedTest;

// The account-settings endpoints, through the settings client (token, re-login, failover), and
// the on-device proxy checker and speed test. An answer of the wrong shape throws
// WireFormatError.
class SettingsApiService {
public:
    SettingsApiService(std::shared_ptr<RestApiClient> client, std::shared_ptr<const ProxyChecker> checker,
                       std::shared_ptr<const SpeedTest> speedTest);

    // GET "/user"
    QCoro::Task<UserData> requestFetchUser();
    // GET "/tags" with the caller's query.
    QCoro::Task<QList<TagsData>> requestGetTags(shared::Json query);
    // PUT "/tags" with [the given {"value", "color"}].
    QCoro::Task<> requestCreateTags(shared::Json tag);
    // DELETE "/tags/<id>" with the query {"tag_id": id}.
    QCoro::Task<> requestDeleteTags(qint64 tagId);
    // GET "/accessips" with the caller's query.
    QCoro::Task<QList<AccessIpData>> requestGetAccessIP(shared::Json query);
    // PUT "/accessips" with [the given {"value", "name"}].
    QCoro::Task<> requestCreateAccessIP(shared::Json accessIp);
    // DELETE "/accessips/<id>" with the query {"accessip_id": id}.
    QCoro::Task<> requestDeleteAccessIp(qint64 accessIpId);
    // GET "/faq" with {"lang", "key"}: every entry of every category, in order.
    QCoro::Task<QList<FAQData>> requestGetFaq(shared::Json query);
    // POST "/set-password" with {"password": new password}.
    QCoro::Task<> requestResetPassword(shared::Json body);
    // POST "/send-deletion-link" without a body.
    QCoro::Task<bool> requestDeleteAccount();

    // The measurements run on the device; see ProxyChecker and SpeedTest.
    QCoro::Task<QList<domain::ProxyCheckResultModel>> checkProxy(QList<domain::CheckProxyModel> proxies);
    QCoro::Task<QList<domain::CheckResultSpeedModel>> checkSpeed(QList<domain::ProxyModel> proxies,
                                                                 shared::TypeProxyEnum defaultProtocol);

private:
    std::shared_ptr<RestApiClient> _client;
    std::shared_ptr<const ProxyChecker> _checker;
    std::shared_ptr<const SpeedTest> _speedTest;
};

} // namespace tervane::data
