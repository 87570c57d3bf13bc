import QtQuick
import Tervane.Controls
import Tervane.Shell

// The application logo. It makes its own logo store: five quick taps on it open the developer
// dialog.
CustomInkWell {
    id: root

    property real logoWidth: 200
    // Makes the logo's store (LogoStoreFactory); without one the taps count nowhere.
    property LogoStoreFactory logoStoreFactory: null
    // The root developer store and the navigation that shows the dialog.
    property DebugStore debugStore: null
    property NavigationService navigation: null
    // The logo's own store, made once from the factory; it goes with the logo.
    property LogoStore logoStore: null

    objectName: "logo"
    width: root.logoWidth
    height: picture.height
    hasAction: root.logoStore !== null
    // The developers' five taps are no stop of the keyboard walk: the logo is a picture to everyone else.
    takesFocus: false
    onTapped: {
        if (root.logoStore)
            root.logoStore.registerLogoTap()
    }
    Accessible.role: Accessible.Graphic
    Accessible.name: "Tervane"

    function _makeStore(): void {
        if (root.logoStore === null && root.logoStoreFactory !== null)
            root.logoStore = root.logoStoreFactory.create(root)
    }
    // The pages before the main shell find the factory a turn or two after they are built.
    onLogoStoreFactoryChanged: root._makeStore()
    Component.onCompleted: root._makeStore()

    ImageBuilder {
        id: picture

        width: root.logoWidth
        imageWidth: root.logoWidth
        source: "assets/images/logo_TV.svg"
        fit: "cover"
    }

    // Shows the developer dialog each time the logo's store opens it. The host belongs to the
    // settings module, which itself uses this module, so it is loaded by its address.
    Loader {
        id: dialogHost

        objectName: "logoDialogHost"
        active: root.logoStore !== null
        source: "qrc:/Tervane/Settings/DebugSettingsDialogHost.qml"
        onLoaded: {
            dialogHost.item.logoStore = Qt.binding(() => root.logoStore)
            dialogHost.item.debugStore = Qt.binding(() => root.debugStore)
            dialogHost.item.navigation = Qt.binding(() => root.navigation)
        }
    }
}
