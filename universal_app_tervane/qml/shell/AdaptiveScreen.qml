import QtQuick
import Tervane.Controls

// Shows the desktop view or the phone view, by the form factor fixed at start-up.
Loader {
    id: root

    property Component desktop: null
    property Component phone: null

    sourceComponent: FormFactor.isDesktop ? root.desktop : root.phone
}
