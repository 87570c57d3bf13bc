import QtQuick
import Tervane.Controls

// The dark line between the rows of a desktop settings list; phones space their rows instead.
Rectangle {
    width: parent ? parent.width : 0
    height: FormFactor.isDesktop ? 1 : 0
    visible: FormFactor.isDesktop
    color: Theme.background.page
}
