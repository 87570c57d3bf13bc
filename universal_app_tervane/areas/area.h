#pragma once

#include "app/shell/shell_scope.h"
#include "router/app_routes.h"

#include <QList>
#include <QString>

namespace tervane::app {

struct ShellWiring;

// Where an area puts its routes in the program's route table. The sign-in and splash shells are
// whole top-level routes of their areas; the main shell is composed of every area's tabs and
// pages.
struct RouteSlots {
    // Beside the shells, in area order: the sign-in shell, the splash shell, "/force_update",
    // "/no-internet"; the main shell comes last.
    QList<RouteNode> topLevel;
    // The main shell's tab routes, in area order.
    QList<RouteNode> mainTabs;
    // The main shell's other routes.
    QList<RouteNode> main;
};

// One area of the program (sign-in, proxies, settings, ...), declared in one file of its own
// (areas/<area>_area.cpp): its routes with their path constants, the screens on them with the
// stores each reads, and the stores it adds to each shell with their factories. The central
// files only compose the areas in order (areas/program_areas.cpp); adding a screen with its store
// changes its area's file and nothing central.
struct Area {
    const char *name = "";
    // Adds the area's routes; a route's page is the placeholder until the screens place theirs.
    void (*routes)(RouteSlots &table, const RouteContext &context) = nullptr;
    // Puts the area's screens on its routes, each with the stores it reads.
    void (*screens)(ScreenTable &screens) = nullptr;
    // The area's providers for a shell ("root", "auth", "splash", "main", ...), in order; none
    // for a shell it adds nothing to.
    QList<ShellProvider> (*providers)(const QString &shell, const ShellWiring &wiring) = nullptr;
};

} // namespace tervane::app
