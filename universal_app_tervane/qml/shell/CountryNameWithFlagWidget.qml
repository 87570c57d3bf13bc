import QtQuick
import Tervane.Controls
import Tervane.Shell

// A country's English name with its flag, for a code found in a country list model (the
// directory's, or any list with get(row) and count); nothing for a code the list does not hold.
Item {
    id: root

    property DirectoryStore directoryStore: null
    property var countries: root.directoryStore ? root.directoryStore.countriesList : null
    property string countryCode
    property TextStyle textStyle: Theme.text.tight13SemiBold

    readonly property var country: lookup.country

    objectName: "countryNameWithFlag"

    CountryLookup {
        id: lookup

        countries: root.countries
        code: root.countryCode
    }
    implicitWidth: root.country ? row.implicitWidth : 0
    implicitHeight: root.country ? row.implicitHeight : 0

    Row {
        id: row

        visible: root.country !== null
        spacing: Theme.spacing.s6

        StyledText {
            // The name's own objectName follows the widget's, so each screen's tests find theirs.
            objectName: root.objectName + "Text"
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
