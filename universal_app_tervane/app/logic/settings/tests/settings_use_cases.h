// The account settings use cases over one repository, as the settings service and store tests
// hand them in.
#pragma once

#include "app/logic/tests/use_case_set.h"
#include "domain/repositories/settings_repository.h"
#include "domain/usecases/settings/change_flag_push_notification_use_case.h"
#include "domain/usecases/settings/change_protocol_use_case.h"
#include "domain/usecases/settings/check_proxy_use_case.h"
#include "domain/usecases/settings/check_speed_use_case.h"
#include "domain/usecases/settings/create_access_ip_use_case.h"
#include "domain/usecases/settings/create_tag_use_case.h"
#include "domain/usecases/settings/delete_access_ip_use_case.h"
#include "domain/usecases/settings/delete_teg_use_case.h"
#include "domain/usecases/settings/delete_user_use_case.h"
#include "domain/usecases/settings/fetch_access_ip_use_case.h"
#include "domain/usecases/settings/fetch_flag_push_notification_use_case.h"
#include "domain/usecases/settings/fetch_protocol_use_case.h"
#include "domain/usecases/settings/fetch_settings_use_case.h"
#include "domain/usecases/settings/fetch_tags_use_case.h"
#include "domain/usecases/settings/fetch_user_use_case.h"
#include "domain/usecases/settings/set_update_password_use_case.h"

#include <memory>

namespace tervane::testing {

// Builds one object per use case from the same repository pointer, so a test that prepares or
// inspects that single repository reaches all of them. Two calls with the same repository give
// separate use case objects over shared data.
[[nodiscard]] inline tervane::testing::UseCaseSet settingsUseCases(const std::shared_ptr<domain::SettingsRepository> &repository)
{
    using namespace domain;
    // Starts default-constructed: a member of the set that is not assigned below keeps its
    // default. A test whose subject needs use cases from another area has to fill those members
    // itself after this call.
    tervane::testing::UseCaseSet members;
    // A new settings use case needs both its include above and a line here. Forgetting the line
    // still compiles, and the gap shows only when a test reaches the member that was left at its
    // default.
    members.fetchUserUseCase = std::make_shared<FetchUserUseCase>(repository);
    members.deleteUserUseCase = std::make_shared<DeleteUserUseCase>(repository);
    members.fetchSettingsUseCase = std::make_shared<FetchSettingsUseCase>(repository);
    members.fetchTagsUseCase = std::make_shared<FetchTagsUseCase>(repository);
    members.fetchAccessIpUseCase = std::make_shared<FetchAccessIpUseCase>(repository);
    members.setUpdatePasswordUseCase = std::make_shared<SetUpdatePasswordUseCase>(repository);
    members.deleteAccessIPUseCase = std::make_shared<DeleteAccessIPUseCase>(repository);
    members.createAccessIPUseCase = std::make_shared<CreateAccessIPUseCase>(repository);
    members.deleteTegUseCase = std::make_shared<DeleteTegUseCase>(repository);
    members.createTagUseCase = std::make_shared<CreateTagUseCase>(repository);
    members.fetchProtocolUseCase = std::make_shared<FetchProtocolUseCase>(repository);
    members.changeProtocolUseCase = std::make_shared<ChangeProtocolUseCase>(repository);
    members.fetchFlagPushNotificationUseCase = std::make_shared<FetchFlagPushNotificationUseCase>(repository);
    members.changeFlagPushNotificationUseCase = std::make_shared<ChangeFlagPushNotificationUseCase>(repository);
    members.checkProxyUseCase = std::make_shared<CheckProxyUseCase>(repository);
    members.checkSpeedUseCase = std::make_shared<CheckSpeedUseCase>(repository);
    // Returned by value, and nothing here keeps a second reference to the use cases, so the
    // caller's set, or copies of its members, must last as long as the test needs them.
    return members;
}

} // namespace tervane::testing
