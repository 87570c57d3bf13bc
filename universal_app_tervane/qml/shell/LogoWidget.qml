import QtQuick
import Tervane.Controls

// The application logo; five quick taps ask the logo store for the developer dialog.
CustomInkWell {
    id: root

    property real logoWidth: 200
    // The logo's store (developer-mode taps), when the program has one.
    property QtObject logoStore: null

    objectName: "logo"
    width: root.logoWidth
    height: picture.height
    hasAction: root.logoStore !== null
    onTapped: {
        if (root.logoStore)
            root.logoStore.registerLogoTap()
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: "Tervane"

    ImageBuilder {
        id: picture

        width: root.logoWidth
        imageWidth: root.logoWidth
        source: "assets/images/logo_TV.svg"
        fit: "cover"
    }
}
