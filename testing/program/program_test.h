#pragma once

#include "testing/program/program_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace tervane::testing {

// The program over the test's seams (ProgramFixture) as a test fixture: its members and steps under
// the same names, a step that fails failing the test. The window is a choice of the test's class
// (`ProgramTest(Face::window)`); the session is opened by the test with signIn or enterAsGuest.
class ProgramTest : public ::testing::Test, protected ProgramFixture {
protected:
    ProgramTest() = default;
    explicit ProgramTest(Face face)
        : ProgramFixture(Options{.face = face})
    {
    }

    // `serverSetUp` adds routes and accounts before the fake web API starts.
    void openWorld(const std::function<void(FakeWebApi &)> &serverSetUp = {})
    {
        ASSERT_TRUE(ProgramFixture::openWorld(serverSetUp));
    }

    // The program made for the desktop or a phone and started, with its root view and shells open on
    // the first page.
    void openShells(const std::function<void(FakeWebApi &)> &serverSetUp = {}, bool isDesktop = true)
    {
        platformConfig = formFactor(isDesktop);
        ASSERT_NO_FATAL_FAILURE(openWorld(serverSetUp));
        startProgram();
        openShellsOn();
    }

    void signIn(const QString &email = QString::fromLatin1(FakeApiState::sampleEmail),
                const QString &password = QString::fromLatin1(FakeApiState::samplePassword),
                const std::function<void()> &beforeSession = {})
    {
        ASSERT_TRUE(ProgramFixture::signIn(email, password, beforeSession)) << errors.join(u'\n').toStdString();
    }
    void enterAsGuest() { ASSERT_TRUE(ProgramFixture::enterAsGuest()); }
    void openMainShell() { ASSERT_TRUE(ProgramFixture::openMainShell()); }

    // The desktop program with the sample account signed in, its server data changed first by
    // `serverSetUp`, then at `location` when one is given.
    void openSignedIn(const std::function<void(FakeWebApi &)> &serverSetUp = {}, const QString &location = {})
    {
        ASSERT_NO_FATAL_FAILURE(openShells(serverSetUp));
        ASSERT_NO_FATAL_FAILURE(signIn());
        if (!location.isEmpty())
            router()->go(location);
    }
};

} // namespace tervane::testing
