#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <utility>

namespace tervane::domain {

class LocaleRepository {
public:
    virtual ~LocaleRepository() = default;

    // The chosen language code; empty when none was chosen yet.
    virtual QCoro::Task<QString> fetchLocalization() = 0;
    virtual QCoro::Task<> updateLocalization(QString languageCode) = 0;
    // (dark theme, follow the system theme).
    virtual QCoro::Task<std::pair<bool, bool>> fetchIsDarkMode() = 0;
};

} // namespace tervane::domain
