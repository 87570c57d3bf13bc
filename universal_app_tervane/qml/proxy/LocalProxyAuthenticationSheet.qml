import QtQuick
import Tervane.Controls
import Tervane.Proxy
import Tervane.Shell

// The authentication methods of the local-proxy form; choosing one sets it on the form's store.
ActionMenuBottomSheet {
    id: root

    required property LocalProxyFormStore store

    signal closed()

    objectName: "localProxyAuthenticationSheet"
    hideHandle: FormFactor.isDesktop
    // Qt 6.4's qmllint takes a list of enum values for the enum itself.
    secondGroup: ProxyDetailsFormat.authenticationMethods().map(method => ({ // qmllint disable type
        text: ProxyDetailsFormat.authenticationTitle(method, L10n.language),
        onTap: () => {
            root.store.setAuthenticationMethod(method)
            root.closed()
        }
    }))
    onCancelled: root.closed()
}
