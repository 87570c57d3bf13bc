#pragma once

#include "shared/exceptions/app_exception.h"

#include <QString>

#include <string>

namespace tervane::shared {

// A failure the user can act on: besides the technical text for the log it carries what to tell
// the user, in both languages (it may come before the chosen language is known).
class ExplainedException : public AppException {
public:
    ExplainedException(QString russian, QString english, const QString &technical)
        : _russian(std::move(russian))
        , _english(std::move(english))
        , _what(technical.toStdString())
    {
    }

    [[nodiscard]] const QString &russian() const { return _russian; }
    [[nodiscard]] const QString &english() const { return _english; }
    [[nodiscard]] const char *what() const noexcept override { return _what.c_str(); }

private:
    QString _russian;
    QString _english;
    std::string _what;
};

} // namespace tervane::shared
