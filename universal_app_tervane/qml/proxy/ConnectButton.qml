import QtQuick
import Tervane.Controls
import Tervane.Proxy

// The round connect button. It shows one connection state and reports taps; the whole circle is
// the tap target in every state, and the owner decides what a tap does.
Item {
    id: root

    property int stateProxy: ProxyState.stateDisabled

    signal tapped()

    // The look of each state: glow colour (none when disabled), dark tone and the rim colour of
    // the inner disc.
    readonly property var _looks: ({
        [ProxyState.stateOff]: { glow: Theme.shadowAndGradient.greenShadow, dark: Theme.connectButton.rimShadeGreen, rim: root._neutralRim },
        [ProxyState.statePending]: { glow: Theme.shadowAndGradient.greenShadow, dark: Theme.connectButton.rimShadeGreen, rim: root._neutralRim },
        [ProxyState.stateOn]: { glow: Theme.shadowAndGradient.redShadow, dark: Theme.connectButton.rimShadeRed, rim: root._neutralRim },
        [ProxyState.stateDisabled]: { glow: null, dark: Theme.connectButton.rimShadeAmber, rim: Theme.connectButton.disabledRim }
    })
    readonly property color _neutralRim: Theme.connectButton.neutralRim
    readonly property var _look: root._looks[root.stateProxy] ?? root._looks[ProxyState.stateDisabled]
    readonly property bool isDisabled: root.stateProxy === ProxyState.stateDisabled
    readonly property bool isPending: root.stateProxy === ProxyState.statePending
    readonly property var glowColor: root._look.glow
    readonly property color darkTone: root._look.dark
    readonly property color rimColor: root._look.rim
    readonly property color textColor: root.isDisabled ? Theme.foreground.muted : Theme.foreground.primary
    readonly property string title: ConnectTabFormat.buttonTitle(root.stateProxy)
    readonly property string subtitle: ConnectTabFormat.buttonSubtitle(root.stateProxy, L10n.language)

    // Turns of the pending icon: one every 3 s. It turns only while the icon can be seen, so the
    // scene is not redrawn at display rate while nothing on it changes.
    property real turn

    objectName: "connectButton"
    implicitWidth: 160
    implicitHeight: 160

    NumberAnimation on turn {
        from: 0
        to: 1
        duration: 3000
        loops: Animation.Infinite
        running: root.isPending && root.visible && root.Window.visibility !== Window.Hidden && root.Window.visibility !== Window.Minimized
    }

    Rectangle {
        id: outer

        objectName: "connectButtonOuter"
        width: 160
        height: 160
        radius: 80
        color: Theme.background.black

        CircleDropShadow {
            z: -1
            visible: !root.isDisabled
        }

        // The rim's shadows on one canvas: one image for the four.
        InnerShadowBorder {
            objectName: "connectButtonOuterShadows"
            radius: 100
            shadows: [
                { color: Theme.connectButton.bevelLight, blur: 6.23, offset: Qt.point(0, -6.23) },
                { color: root.darkTone, blur: 1, offset: Qt.point(0, -2), spread: 1 },
                { color: Theme.alpha(root.darkTone, 0.6), blur: 5, offset: Qt.point(0, -5) },
                { color: Theme.connectButton.bevelDark, blur: 4.23, offset: Qt.point(0, 8.23) }
            ]
        }

        Rectangle {
            id: disc

            objectName: "connectButtonDisc"
            x: 10
            y: 9.5
            width: outer.width - 20
            height: outer.height - 20
            radius: width / 2
            color: Theme.background.page
            gradient: root.isDisabled ? null : discGradient

            Gradient {
                id: discGradient

                GradientStop { position: 0; color: Theme.connectButton.discTop }
                GradientStop { position: 1; color: Theme.connectButton.discBottom }
            }

            CircleDropShadow {
                z: -1
                visible: !root.isDisabled
            }

            // The disc's shadows on one canvas; the top light only while the button can be used.
            InnerShadowBorder {
                objectName: "connectButtonDiscShadows"
                radius: 100
                shadows: (root.isDisabled ? [] : [{ color: Theme.connectButton.bevelLight, blur: 5.23, offset: Qt.point(0, -7.23) }]).concat([
                    { color: root.darkTone, blur: 1, offset: Qt.point(0, -2), spread: 2 },
                    { color: root.rimColor, blur: root.isDisabled ? 10 : 4.23,
                      offset: root.isDisabled ? Qt.point(4, 4) : Qt.point(0, 8.23) }
                ])
            }

            ConnectButtonGlow {
                objectName: "connectButtonGlow"
                anchors.fill: parent
                glowColor: root.glowColor
            }

            Column {
                objectName: "connectButtonLabels"
                anchors.centerIn: parent
                visible: !root.isPending

                StyledText {
                    objectName: "connectButtonTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.title
                    textStyle: Theme.text.raleway28ExtraBold
                    color: root.textColor
                }

                StyledText {
                    objectName: "connectButtonSubtitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.subtitle
                    textStyle: Theme.text.raleway8ExtraBold
                    color: root.textColor
                }
            }

            SvgIcon {
                objectName: "connectButtonPendingIcon"
                anchors.centerIn: parent
                visible: root.isPending
                path: "assets/icons/processing_connect.svg"
                size: 60
                fit: "scaleDown"
                rotation: root.turn * 360
            }
        }
    }

    // The item that takes the keyboard focus carries the button's name and role.
    CustomInkWell {
        objectName: "connectButtonTapArea"
        anchors.fill: parent
        radius: width / 2
        onTapped: root.tapped()
        Accessible.role: Accessible.Button
        Accessible.name: root.isPending ? L10n.tr2("Подождите", "Please wait") : root.title + " " + root.subtitle
        Accessible.onPressAction: root.tapped()
    }
}
