import QtQuick
import QtQuick.Controls.Basic
import Tervane.Controls
import Tervane.Shell
import Tervane.Support

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// The questions and answers with a search over them. The directory store keeps the entries, the
// search text and the hits; the list shows the hits while the search text is not empty.
Item {
    id: root

    required property DirectoryStore directoryStore
    required property SettingsStore settingsStore
    required property NavigationService navigation
    // The page's location, under which the feedback screen opens.
    property string location: Paths.faq

    // A link in an answer; the owner hands it to the browser.
    signal openLink(string url)

    function search(text: string): void {
        root.directoryStore.faqSearchText = text
        root.directoryStore.setFaqText(text)
        root.directoryStore.searchAnswer(text)
    }
    function clearSearch(): void {
        root.directoryStore.faqSearchText = ""
        root.directoryStore.setFaqText("")
    }
    // Going back starts the next visit with the whole list.
    function goBack(): void {
        root.clearSearch()
        root.navigation.pop()
    }

    objectName: "faqScreen"
    Component.onCompleted: root.directoryStore.retryFaq()

    CustomAppBar {
        id: bar

        objectName: "faqAppBar"
        visible: !FormFactor.isDesktop
        width: parent.width
        height: visible ? implicitHeight : 0
        title: L10n.tr2("Вопрос-ответ", "FAQ")
        leadingIcon: "assets/icons/arrowleft.svg"
        leadingText: L10n.tr2("Настройки", "Settings")
        onLeadingTapped: root.goBack()
        trailing: root.settingsStore && !root.settingsStore.isGuest ? contactUs : null
    }

    Component {
        id: contactUs

        CustomInkWell {
            objectName: "faqContactUs"
            implicitWidth: contactText.implicitWidth
            implicitHeight: contactText.implicitHeight
            onTapped: root.settingsStore.openSelectedBlocks(root.location, SupportFormat.feedbackBlock)
            Accessible.role: Accessible.Link
            Accessible.name: contactText.text
            Accessible.onPressAction: tapped()

            StyledText {
                id: contactText

                text: L10n.tr2("Написать нам", "Contact us")
                textStyle: Theme.text.text14MediumTight
                color: Theme.foreground.amber
            }
        }
    }

    Item {
        anchors.top: bar.bottom
        anchors.topMargin: FormFactor.isDesktop ? Theme.spacing.s14 : Theme.spacing.s16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: FormFactor.isDesktop ? Theme.spacing.s14 : 0
        x: FormFactor.isDesktop ? 0 : 16
        width: parent.width - (FormFactor.isDesktop ? 20 : 32)

        SearchTextField {
            id: searchField

            objectName: "faqSearchField"
            width: parent.width
            searchHint: L10n.tr2("Найти ответ", "Find an answer")
            text: root.directoryStore.faqSearchText
            onEdited: text => root.search(text)
            onCleared: root.clearSearch()
        }

        ShimmerWidgetList {
            objectName: "faqLoading"
            anchors.top: searchField.bottom
            anchors.topMargin: FormFactor.isDesktop ? Theme.spacing.s14 : Theme.spacing.s16
            width: parent.width
            visible: root.directoryStore.isLoadingDirectory
            count: 10
            itemHeight: 66
        }

        LoadErrorState {
            objectName: "faqLoadError"
            anchors.top: searchField.bottom
            anchors.topMargin: FormFactor.isDesktop ? Theme.spacing.s14 : Theme.spacing.s16
            width: parent.width
            visible: !root.directoryStore.isLoadingDirectory && root.directoryStore.isFaqLoadFailed
            title: L10n.tr2("Не удалось загрузить вопросы и ответы", "Could not load the FAQ")
            isBusy: root.directoryStore.isLoadingFaq
            onRetryTapped: root.directoryStore.retryFaq()
        }

        FAQWidget {
            objectName: "faqList"
            anchors.top: searchField.bottom
            anchors.topMargin: FormFactor.isDesktop ? Theme.spacing.s14 : Theme.spacing.s16
            anchors.bottom: parent.bottom
            anchors.rightMargin: FormFactor.isDesktop ? Theme.spacing.s10 : 0
            anchors.left: parent.left
            anchors.right: parent.right
            bottomMargin: FormFactor.isDesktop ? 0 : Theme.spacing.s12
            visible: !root.directoryStore.isLoadingDirectory && !root.directoryStore.isFaqLoadFailed
            roundedEnds: FormFactor.isDesktop
            model: root.directoryStore.faqTextController !== "" ? root.directoryStore.findFaqList
                                                                : root.directoryStore.faqList
            onLinkActivated: link => root.openLink(link)
            ScrollBar.vertical: CustomScrollBar {
                objectName: "faqScrollBar"
                shown: FormFactor.isDesktop
            }
        }
    }
}
