#pragma once

#include "domain/repositories/locale_repository.h"

#include <memory>

namespace tervane::data {

class AppPreferences;

// The chosen localisation and the theme flags.
class LocaleRepositoryImpl final : public domain::LocaleRepository {
public:
    explicit LocaleRepositoryImpl(std::shared_ptr<AppPreferences> preferences);

    QCoro::Task<QString> fetchLocalization() override;
    // A failed write is logged: the localisation still applies for this run.
    QCoro::Task<> updateLocalization(QString languageCode) override;
    QCoro::Task<std::pair<bool, bool>> fetchIsDarkMode() override;

private:
    std::shared_ptr<AppPreferences> _preferences;
};

} // namespace tervane::data
