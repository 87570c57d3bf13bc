#pragma once

// The proxy details, notes and local-proxy form as the proxy views know them.

#include "app/logic/proxy/local_proxy_form_factory.h"
#include "app/logic/proxy/local_proxy_form_store.h"
#include "app/logic/proxy/proxy_chips_editor.h"
#include "app/logic/proxy/proxy_details_format.h"
#include "app/logic/proxy/text_clipboard.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// One formatter per engine, on the system clock; tests give it their own clock.
struct ProxyDetailsFormatForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ProxyDetailsFormat)
    QML_NAMED_ELEMENT(ProxyDetailsFormat)
    QML_SINGLETON
public:
    static tervane::app::ProxyDetailsFormat *create(QQmlEngine *, QJSEngine *)
    {
        return new tervane::app::ProxyDetailsFormat();
    }
};

struct TextClipboardForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::TextClipboard)
    QML_NAMED_ELEMENT(TextClipboard)
    QML_SINGLETON
public:
    static tervane::app::TextClipboard *create(QQmlEngine *, QJSEngine *) { return new tervane::app::TextClipboard(); }
};

// What the chip editor edits, read scoped: ProxyChips.ProxyChipKind.tags.
namespace ProxyChipsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::proxy_chips)
QML_NAMED_ELEMENT(ProxyChips)
} // namespace ProxyChipsForeign

// The local-proxy form's focused field, read scoped: LocalProxyForm.LocalProxyFormField.host.
namespace LocalProxyFormForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(tervane::app::local_proxy_form)
QML_NAMED_ELEMENT(LocalProxyForm)
} // namespace LocalProxyFormForeign

struct ProxyChipsEditorForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::ProxyChipsEditor)
    QML_NAMED_ELEMENT(ProxyChipsEditor)
};

struct LocalProxyFormStoreForeign {
    Q_GADGET
    QML_FOREIGN(tervane::app::LocalProxyFormStore)
    QML_NAMED_ELEMENT(LocalProxyFormStore)
    QML_UNCREATABLE("made by LocalProxyFormFactory")
};

