import QtQuick
import Tervane.Controls

// The product list and checkout without a price list: the load failed; a tap on the strip asks
// for it again.
Item {
    id: root

    signal retryTapped()

    objectName: "priceListError"

    InformationStateWidget {
        objectName: "priceListErrorState"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 400)
        title: L10n.tr2("Не удалось загрузить цены", "Could not load the prices")
        text: L10n.tr2("Проверьте подключение к интернету\nи попробуйте ещё раз.",
                       "Check your internet connection\nand try again.")
        buttonText: L10n.tr2("Повторить", "Retry")
        buttonTextColor: Theme.foreground.amber
        backgroundColor: Theme.background.card
        onButtonTapped: root.retryTapped()
    }
}
