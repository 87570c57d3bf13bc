import QtQuick
import Tervane.Controls
import Tervane.Shell

// The public address at the top of the connect tab, with its country when one is known; an
// empty box while the first load runs.
Item {
    id: root

    required property ProxyStore store
    // The country names.
    property DirectoryStore directoryStore: null

    objectName: "showIpWidget"
    implicitWidth: 336
    implicitHeight: root.store.isInitProxy ? 65 : column.implicitHeight

    Column {
        id: column

        width: parent.width
        spacing: Theme.spacing.s10
        visible: !root.store.isInitProxy

        StyledText {
            objectName: "ipTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: L10n.tr2("Ваш IP", "Your IP")
            textStyle: Theme.text.text14Regular
            color: Theme.foreground.secondary
        }

        StyledText {
            objectName: "ipValue"
            width: Math.min(implicitWidth, column.width)
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.store.displayedIp === "" ? "—" : root.store.displayedIp
            textStyle: Theme.text.tight25Bold
            maximumLineCount: 1
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        Item {
            objectName: "ipCountryRow"
            visible: root.store.displayedCountryCode !== ""
            width: parent.width
            height: country.implicitHeight

            CountryNameWithFlagWidget {
                id: country

                anchors.horizontalCenter: parent.horizontalCenter
                directoryStore: root.directoryStore
                countryCode: root.store.displayedCountryCode
                textStyle: Theme.text.tight14SemiBold
            }
        }
    }
}
