import QtQuick
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A country row of the alphabetical lists: the initial (on the first row of each letter), the
// flag and the English name, with a radio mark.
RadioButtonRowWidget {
    id: root

    required property var country
    property bool isSelected: false
    property string indexLetter: ""

    objectName: "countryRow"
    selected: root.isSelected
    title: root.country.nameEn
    padding: { "left": Theme.spacing.s20, "right": Theme.spacing.s20, "top": Theme.spacing.s15, "bottom": Theme.spacing.s15 }
    backgroundColor: Theme.background.page
    radioColor: Theme.background.card
    radioLighter: true
    titleView: Component {
        Row {
            Item {
                width: 30
                height: 20

                StyledText {
                    anchors.centerIn: parent
                    text: root.indexLetter
                    textStyle: Theme.text.text18Black
                    color: Theme.foreground.accent
                }
            }
            Item { width: 16; height: 1 }
            ImageBuilder {
                anchors.verticalCenter: parent.verticalCenter
                imageWidth: 16
                imageHeight: 12
                fit: "fill"
                source: root.country.flagUrl
            }
            Item { width: 10; height: 1 }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: root.country.nameEn
                textStyle: Theme.text.text13SemiBold
                color: Theme.foreground.primary
            }
        }
    }
}
