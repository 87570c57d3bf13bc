import QtQuick
import Tervane.Controls
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A list of radio rows: on the desktop 25 below the top with a dark divider above, between and
// below the rows; on phones 16 below the app bar and 10 apart. Each row is { key, title, selected }
// with an optional leading icon ({ icon }) or flag ({ flag }).
Column {
    id: root

    property var rows: []

    signal rowTapped(int index)

    y: FormFactor.isDesktop ? 25 : 16
    width: parent ? parent.width : 0
    spacing: FormFactor.isDesktop ? 0 : Theme.spacing.s10

    SettingsRowDivider {}

    Repeater {
        model: root.rows

        Column {
            id: rowCell

            required property var modelData
            required property int index

            width: root.width

            RadioButtonRowWidget {
                objectName: "radioRow_" + rowCell.modelData.key
                width: parent.width
                title: rowCell.modelData.title
                selected: rowCell.modelData.selected
                leading: rowCell.modelData.flag !== undefined ? flagLeading
                         : rowCell.modelData.icon !== undefined ? iconLeading : null
                onTapped: root.rowTapped(rowCell.index)

                Component {
                    id: iconLeading

                    SvgIcon {
                        path: rowCell.modelData.icon
                        size: 20
                        color: Theme.icon.primary
                    }
                }

                Component {
                    id: flagLeading

                    CountryFlagWidget {
                        countryCode: rowCell.modelData.flag
                        flagWidth: 24
                        flagHeight: 16
                    }
                }
            }

            SettingsRowDivider {}
        }
    }
}
