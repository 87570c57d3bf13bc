#pragma once

#include "data/settings/models/access_ip_data.h"
#include "data/settings/models/faq_data.h"
#include "data/settings/models/settings_data.h"
#include "data/settings/models/tags_data.h"
#include "data/settings/models/user_data.h"
#include "domain/entities/access_ip_model.h"
#include "domain/entities/faq_model.h"
#include "domain/entities/settings_model.h"
#include "domain/entities/tags_model.h"
#include "domain/entities/user_model.h"

#include <QList>

// Wire models of the settings API to entities: a missing text becomes "", a missing integer 0,
// a missing flag false.
namespace tervane::data {

class UserDataMapper {
public:
    [[nodiscard]] static domain::UserModel toModel(const UserData &data);
};

// The wire's "language" is not carried over: the entity's language stays empty.
class SettingsDataMapper {
public:
    [[nodiscard]] static domain::SettingsModel toModel(const SettingsData &data);
};

// A colour the client does not know (or none) becomes the default colour and is logged, so one
// odd tag never costs the user a whole page of proxies or tags.
class TagsDataMapper {
public:
    static constexpr shared::TagsColor fallbackColor = shared::TagsColor::green;
    [[nodiscard]] static domain::TagsModel toModel(const TagsData &data);
};

class AccessIpDataMapper {
public:
    [[nodiscard]] static domain::AccessIpModel toModel(const AccessIpData &data);
};

class FAQDataMapper {
public:
    [[nodiscard]] static domain::FAQModel toModel(const FAQData &data);
};

// The FAQ answer {"categories": [{"entries": [...]}, ...]} as one flat list, in answer order.
// Throws WireFormatError when the answer lacks the lists or holds something else.
[[nodiscard]] QList<FAQData> faqEntriesFromAnswer(const shared::Json &answer);

} // namespace tervane::data
