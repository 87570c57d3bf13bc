import QtQuick
import Tervane.Controls
import Tervane.Shell

// The first screen while the splash flow decides where to go: only the logo.
MainScaffoldScreen {
    id: root

    objectName: "splashView"

    LogoWidget {
        anchors.centerIn: parent
        logoWidth: FormFactor.isDesktop ? 275 : 200
    }
}
