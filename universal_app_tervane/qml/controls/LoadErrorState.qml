import QtQuick

// In place of a list whose first page could not be loaded, so that a failure never reads as an
// empty list: what went wrong and a retry. While the retry runs the strip says so and takes no
// taps.
InformationStateWidget {
    id: root

    property bool isBusy: false

    signal retryTapped()

    objectName: "loadErrorState"
    text: L10n.tr2("Проверьте подключение к интернету\nи попробуйте ещё раз.",
                   "Check your internet connection\nand try again.")
    buttonText: root.isBusy ? L10n.tr2("Загрузка…", "Loading…") : L10n.tr2("Повторить", "Retry")
    buttonTextColor: Theme.foreground.amber
    backgroundColor: Theme.background.card
    onButtonTapped: {
        if (!root.isBusy)
            root.retryTapped()
    }
}
