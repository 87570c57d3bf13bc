#pragma once

#include <QAnimationDriver>

#include <chrono>

namespace tervane::testing {

// The clock of the QML animations of this thread while it lives: they stand still until the test
// moves the time on, so a test can look at a motion at any point of it without waiting.
class AnimationClock final : public QAnimationDriver {
public:
    AnimationClock() { install(); }
    ~AnimationClock() override { uninstall(); }
    AnimationClock(const AnimationClock &) = delete;
    AnimationClock &operator=(const AnimationClock &) = delete;

    void advance(std::chrono::milliseconds step)
    {
        _elapsed += step.count();
        advanceAnimation();
    }

    [[nodiscard]] qint64 elapsed() const override { return _elapsed; }

protected:
    // Frames drawn by the window do not move the time.
    void advance() override {}

private:
    qint64 _elapsed = 0;
};

} // namespace tervane::testing
