#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace tervane::testing {

// The links of one scheme the program hands to the system, caught where the system would open
// them, for as long as it lives.
class OpenedLinks : public QObject {
    Q_OBJECT
public:
    explicit OpenedLinks(QString scheme)
        : _scheme(std::move(scheme))
    {
        QDesktopServices::setUrlHandler(_scheme, this, "open");
    }
    ~OpenedLinks() override { QDesktopServices::unsetUrlHandler(_scheme); }
    OpenedLinks(const OpenedLinks &) = delete;
    OpenedLinks &operator=(const OpenedLinks &) = delete;

    QStringList opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url.toString(); }

private:
    QString _scheme;
};

} // namespace tervane::testing
