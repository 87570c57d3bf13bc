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
        _now += step.count();
        advanceAnimation();
    }

    // The animation timer counts from the time the driver (re)started.
    [[nodiscard]] qint64 elapsed() const override { return _now - _startedAt; }

protected:
    // Frames drawn by the window do not move the time.
    void advance() override {}
    void start() override
    {
        _startedAt = _now;
        QAnimationDriver::start();
    }

private:
    qint64 _now = 0;
    qint64 _startedAt = 0;
};

} // namespace tervane::testing
