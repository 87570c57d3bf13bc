import QtQuick
import Tervane.Controls
import Tervane.Shell

// A country's English name with its flag, for a code found in the directory's country list;
// nothing for a code the list does not hold.
Item {
    id: root

    required property DirectoryStore directoryStore
    property string countryCode
    property TextStyle textStyle: Theme.text.tight13SemiBold

    property int _revision: 0
    // Re-read when the list changes.
    readonly property var country: {
        const list = root.directoryStore ? root.directoryStore.countriesList : null
        if (!list || root._revision < 0)
            return null
        for (let i = 0; i < list.count; ++i) {
            const entry = list.get(i)
            if (entry.code === root.countryCode)
                return entry
        }
        return null
    }

    objectName: "countryNameWithFlag"

    Connections {
        target: root.directoryStore ? root.directoryStore.countriesList : null
        function onModelReset() { ++root._revision }
        function onDataChanged() { ++root._revision }
        function onRowsInserted() { ++root._revision }
        function onRowsRemoved() { ++root._revision }
    }
    implicitWidth: root.country ? row.implicitWidth : 0
    implicitHeight: root.country ? row.implicitHeight : 0

    Row {
        id: row

        visible: root.country !== null
        spacing: 6

        StyledText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.country ? root.country.nameEn : ""
            textStyle: root.textStyle
        }

        CountryFlagWidget {
            anchors.verticalCenter: parent.verticalCenter
            countryCode: root.countryCode
            flagWidth: 16
            flagHeight: 12
        }
    }
}
