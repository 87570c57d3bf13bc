import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Splash

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The terms of use to accept on the first start, with links to both documents.
MainScaffoldScreen {
    id: root

    required property SplashStore store
    // Opens "/information" with the document's title and content key.
    signal openDocument(string title, string contentKey)

    objectName: "termsView"
    floatingButton: acceptButton

    Component {
        id: acceptButton

        DefaultTextButtonWidget {
            objectName: "acceptButton"
            width: FormFactor.isDesktop ? 336 : root.width - 32
            type: ButtonType.primary
            text: L10n.tr2("Принять", "Accept")
            isLoading: root.store.isLoadingAcceptTerms
            onTapped: root.store.onAcceptTerms()
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.bottomMargin: 82
        contentWidth: width
        contentHeight: Math.max(column.implicitHeight, height)
        interactive: column.implicitHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column

            width: FormFactor.isDesktop ? Math.min(376, flick.width - 32) : flick.width - 32
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(0, (flick.height - implicitHeight) / 2)
            spacing: Theme.spacing.s20

            ImageBuilder {
                objectName: "termsPicture"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 241
                imageWidth: 241
                source: "assets/images/proxy_robot.svg"
                errorComponent: Item {}
            }

            ImageBuilder {
                objectName: "termsLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 192
                imageWidth: 192
                source: "assets/images/logo_TV.svg"
                errorComponent: Item {}
            }

            StyledText {
                objectName: "termsHeading"
                width: column.width
                text: L10n.tr2("Добро пожаловать!", "Welcome!")
                textStyle: Theme.text.text22SemiBold
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }

            StyledText {
                objectName: "termsParagraph"
                width: column.width
                textFormat: Text.StyledText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                textStyle: Theme.text.tight14Regular
                color: Theme.foreground.secondary
                linkColor: Theme.foreground.primary
                text: L10n.tr2("Нажимая “Принять”, вы подтверждаете, что полностью прочитали, поняли и принимаете все ",
                               "By clicking “Accept”, you confirm that you have fully read, understood and accept all ")
                      + " <a href=\"agreement\"><u>" + L10n.tr2("Условия использования", "Terms of Use") + "</u></a>"
                      + L10n.tr2(" и ", " and ")
                      + "<a href=\"policy\"><u>" + L10n.tr2("Политику конфиденциальности", "The privacy policy")
                      + "</u></a>"
                onLinkActivated: (link) => {
                    if (link === "policy")
                        root.openDocument(L10n.tr2("Политика конфиденциальности", "Privacy Policy"), "policy")
                    else
                        root.openDocument(L10n.tr2("Условия использования", "Terms of Use"), "agreement")
                }

                HoverHandler {
                    cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }
}
