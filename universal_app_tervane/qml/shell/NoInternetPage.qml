import QtQuick
import Tervane.Controls
import Tervane.Shell

// "/no-internet": the whole-program problem page.
InformationProblemAppScreen {
    id: root

    required property routeEntry routeEntry
    required property ShellScope scope

    objectName: "noInternetPage"
    title: L10n.tr2("Нет соединения с интернетом", "No internet connection")
    text: L10n.tr2("Попробуйте воспользоваться\nдругой мобильной или wi-fi сетью.",
                   "Try using\nanother mobile or Wi\u2011Fi network.")
}
