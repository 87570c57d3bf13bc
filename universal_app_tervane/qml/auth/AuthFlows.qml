pragma Singleton
import QtQuick

// The sign-in forms as AuthStore numbers them (its currentFlow and changeAuthFlow).
QtObject {
    readonly property int login: 0
    readonly property int registration: 1
    readonly property int recoveryPassword: 2
    readonly property int enterCode: 3
}
