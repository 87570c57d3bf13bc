#pragma once

// The static QML plugins of the program's modules (CMake target tervane_program_qml). Included
// once per executable that loads the program's views: the program and its view tests.

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TervanePlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ControlsPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_AuthPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SplashPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ProxyPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_SupportPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_BillingPlugin)
Q_IMPORT_QML_PLUGIN(Tervane_ShopPlugin)
