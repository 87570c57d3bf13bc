import QtQuick
import Tervane.Shell
import Tervane.Auth

// The page of "/information": the document named by the route's extra data, from the directory
// store; "Back" returns to the page that opened it.
Item {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    readonly property DirectoryStore directory: root.scope.requiredStores.directoryStore
    readonly property NavigationService navigation: root.scope.requiredStores.navigation
    readonly property var extra: root.routeEntry.extra || ({})

    readonly property bool isPolicy: root.extra.contentKey === "policy"

    objectName: "documentsPage"
    // Opened after a failed load: the document is asked for again.
    Component.onCompleted: {
        if (root.directory && root.extra.contentKey)
            root.directory.retryDocument(root.extra.contentKey)
    }

    DocumentsScreen {
        anchors.fill: parent
        title: root.extra.title || ""
        contentKey: root.extra.contentKey
        description: root.extra.description || ""
        policyContent: root.directory ? root.directory.policyContent : ""
        agreementContent: root.directory ? root.directory.agreementContent : ""
        isLoadFailed: !!root.directory && (root.isPolicy ? root.directory.isPolicyLoadFailed
                                                         : root.directory.isAgreementLoadFailed)
        isLoading: !!root.directory && (root.isPolicy ? root.directory.isLoadingPolicy
                                                      : root.directory.isLoadingAgreement)
        onBack: root.navigation.pop()
        onRetry: root.directory.retryDocument(root.extra.contentKey)
    }
}
