import QtQuick
import Tervane.Controls
import Tervane.Settings
import Tervane.Shell

// Components here meet loaders of other files, which Qt 6.4 refuses for bound components; unbound,
// their reads of this file's ids are what qmllint calls unqualified.
// qmllint disable unqualified

// "/language": Russian or English, each under its own name and flag in every language. A tap on
// the other row switches the whole interface at once; the current row does nothing.
SettingsPageFrame {
    id: root

    // The root language store: selectedLanguageCode, changeLanguage(code).
    required property LocaleStore localeStore

    readonly property string selectedCode: root.localeStore.selectedLanguageCode

    objectName: "languageScreen"
    title: L10n.tr2("Язык", "Language")
    pageContent: SettingsRadioList {
        rows: [
            { key: "ru", title: "Русский", flag: "ru", selected: root.selectedCode === "ru" },
            { key: "en", title: "English", flag: "us", selected: root.selectedCode !== "ru" }
        ]
        onRowTapped: index => {
            const code = index === 0 ? "ru" : "en"
            if (code !== (root.selectedCode === "ru" ? "ru" : "en"))
                root.localeStore.changeLanguage(code)
        }
    }
}
