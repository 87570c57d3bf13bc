import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The proxy checker's input: the list field, the format hint, what the checker does, and Send,
// which checks the parsed proxies and then opens the results. The field's text lives in the
// settings store; closing the page empties it.
Item {
    id: root

    required property SettingsStore settingsStore
    // The page's own location, for the results nested under it.
    property string location: Paths.checkProxy

    readonly property bool isChecking: root.settingsStore.isLoadingCheckProxy
    // A check started here: its end opens the results while this page is shown.
    property bool _awaitingCheck: false

    signal backTapped()

    objectName: "checkProxyScreen"

    function send(): void {
        // Taking the focus closes the keyboard.
        root.forceActiveFocus()
        const proxies = CheckerFormat.parseProxies(root.settingsStore.checkProxyControllerText)
        if (proxies.length === 0)
            return
        root._awaitingCheck = true
        root.settingsStore.checkProxy(proxies)
    }

    Connections {
        target: root.settingsStore

        function onIsLoadingCheckProxyChanged(): void {
            if (root.settingsStore.isLoadingCheckProxy || !root._awaitingCheck)
                return
            root._awaitingCheck = false
            root.settingsStore.openSelectedBlocks(root.location, Bloks.SettingsBloks.resultCheckProxy)
        }
    }

    Component.onDestruction: {
        if (root.settingsStore)
            root.settingsStore.checkProxyControllerText = ""
    }

    ToolPageFrame {
        anchors.fill: parent
        title: L10n.tr2("Проверка прокси", "Proxy check")
        onBackTapped: root.backTapped()
        pageContent: Flickable {
            contentHeight: column.implicitHeight + 20
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column

                x: 20
                width: parent.width - 40
                spacing: Theme.spacing.s16

                DefaultTextField {
                    objectName: "checkProxyField"
                    width: parent.width
                    label: L10n.tr2("Список прокси", "Proxy list")
                    maxLines: 8
                    minLines: 4
                    autoHeight: true
                    contentPadding: ({ left: Theme.spacing.s20, top: Theme.spacing.s12, right: Theme.spacing.s20, bottom: Theme.spacing.s12 })
                    text: root.settingsStore.checkProxyControllerText
                    onEdited: (text) => root.settingsStore.checkProxyControllerText = text
                }

                StyledText {
                    objectName: "checkProxyHint"
                    width: parent.width
                    text: L10n.tr2("Если у вас публичные прокси (без логина и пароля), то IP:PORT\n\n"
                                   + "Если у вас Индивидуальные/Приватные (авторизация по логину и паролю), тогда IP:PORT:LOGIN:PASW",
                                   "If you have public proxies (no login and password), then IP:PORT\n\n"
                                   + "If you have Dedicated/Private proxies (login/password authorization), then IP:PORT:LOGIN:PASSWORD")
                    textStyle: Theme.text.text14Regular
                    color: Theme.foreground.secondary
                    wrapMode: Text.Wrap
                }
            }
        }
        bottomContent: Column {
            spacing: Theme.spacing.s16

            Rectangle {
                objectName: "checkProxyFeatures"
                width: parent.width
                height: features.implicitHeight + 32
                radius: Theme.radius.r14
                color: Theme.background.card

                StyledText {
                    id: features

                    objectName: "checkProxyFeaturesText"
                    x: 20
                    width: parent.width - 40
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.tr2("•  Проверка IPv4 прокси\n•  Проверка приватных прокси и нет\n"
                                   + "•  Проверка HTTP(S) и SOCKS(4,5)\n•  Определение протокола, страны и города\n"
                                   + "•  Высокая скорость проверки",
                                   "• IPv4 proxy check\n• Private and public proxy check\n• HTTP(S) and SOCKS (4,5) check\n"
                                   + "• Protocol, country and city detection\n• High\u2011speed checking")
                    textStyle: Theme.text.text14Regular
                    color: Theme.foreground.primary
                    lineHeightMode: Text.ProportionalHeight
                    lineHeight: 1.8
                    wrapMode: Text.Wrap
                }
            }

            DefaultTextButtonWidget {
                objectName: "checkProxySend"
                width: parent.width
                text: L10n.tr2("Отправить", "Send")
                isLoading: root.isChecking
                onTapped: root.send()
            }
        }
    }
}
