import QtQuick
import Tervane.Controls
import Tervane.Shell

// A country's English name with its flag, looked up by code in a country list model (get(row),
// count); nothing for a code the list does not hold. Reads any list with that shape, so the
// screens take the directory's list as it is.
Item {
    id: root

    property var countries: null
    property string countryCode
    property TextStyle textStyle: Theme.text.tight13SemiBold

    property int _revision: 0
    // Re-read when the list changes.
    readonly property var country: {
        const list = root.countries
        if (!list || root._revision < 0)
            return null
        for (let i = 0; i < list.count; ++i) {
            const entry = list.get(i)
            if (entry.code === root.countryCode)
                return entry
        }
        return null
    }

    objectName: "shopCountryName"
    implicitWidth: root.country ? row.implicitWidth : 0
    implicitHeight: root.country ? row.implicitHeight : 0

    Connections {
        target: root.countries
        ignoreUnknownSignals: true
        function onModelReset() { ++root._revision }
        function onDataChanged() { ++root._revision }
        function onRowsInserted() { ++root._revision }
        function onRowsRemoved() { ++root._revision }
    }

    Row {
        id: row

        visible: root.country !== null
        spacing: 6

        StyledText {
            objectName: "shopCountryNameText"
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
