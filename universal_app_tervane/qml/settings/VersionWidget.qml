import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// The version line that closes the hub and the cabinet. The whole line takes taps; each counts
// on the line's own logo store, and when that store opens the developer dialog the line shows it.
CustomInkWell {
    id: root

    required property SettingsStore store
    // Makes the line's own logo store; without one the taps count nowhere.
    property LogoStoreFactory logoStoreFactory: null
    property NavigationService navigation: null
    // The root developer store, which the developer dialog also shows.
    property DebugStore debugStore: null

    property LogoStore logoStore: null

    objectName: "versionWidget"
    implicitHeight: FormFactor.isDesktop ? desktopText.implicitHeight + 8 : 52
    onTapped: {
        if (root.logoStore)
            root.logoStore.registerLogoTap()
    }
    Accessible.role: Accessible.StaticText
    Accessible.name: SettingsScreensFormat.versionLine(root.store.version, L10n.language)

    Component.onCompleted: {
        if (root.logoStoreFactory)
            root.logoStore = root.logoStoreFactory.create(root)
    }

    // Shows the developer dialog each time the line's logo store opens it.
    DebugSettingsDialogHost {
        logoStore: root.logoStore
        debugStore: root.debugStore
        navigation: root.navigation
    }

    StyledText {
        id: desktopText

        objectName: "versionLine"
        visible: FormFactor.isDesktop
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width)
        text: SettingsScreensFormat.versionLine(root.store.version, L10n.language)
        textStyle: Theme.text.text12Regular
        color: Theme.foreground.tertiary
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    Rectangle {
        anchors.fill: parent
        visible: FormFactor.isPhone
        color: Theme.background.card

        StyledText {
            objectName: "versionLabel"
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            text: SettingsScreensFormat.versionLabel(L10n.language)
            textStyle: Theme.text.text15Medium
            color: Theme.foreground.secondary
        }

        StyledText {
            objectName: "versionValue"
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing.s20
            anchors.verticalCenter: parent.verticalCenter
            text: root.store.version
            textStyle: Theme.text.text15Bold
        }
    }
}
