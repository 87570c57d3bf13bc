import QtQuick
import Tervane.Controls
import Tervane.Shell
import Tervane.Shop

// "Price per unit": the price of one proxy of the current choice; nothing while it is 0.
BlockCellWidget {
    id: root

    required property SubscriptionsStore store

    objectName: "priceRow"
    title: L10n.tr2("Цена за штуку", "Price per unit")
    // Billing's records come from a library that gives qmllint no type data.
    value: root.store ? ShopFormat.unitPriceText(root.store.unitPrice) : "" // qmllint disable type
}
