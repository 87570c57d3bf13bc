import QtQuick
import Tervane.Controls

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// A country's flag as a plain rectangle, by its two-letter code (any case); a neutral flag for a
// code without one.
ImageBuilder {
    id: root

    property string countryCode
    property real flagWidth: 16
    property real flagHeight: 12

    objectName: "countryFlag"
    imageWidth: root.flagWidth
    imageHeight: root.flagHeight
    fit: "fill"
    source: AssetPaths.flagPath(root.countryCode)
    errorComponent: Component {
        ImageBuilder {
            imageWidth: root.flagWidth
            imageHeight: root.flagHeight
            fit: "fill"
            source: "assets/images/flag_placeholder.svg"
        }
    }
    accessibleName: root.countryCode.toUpperCase()
}
