#pragma once

#include "platform/modal_prompts.h"

#include <deque>
#include <functional>
#include <utility>

namespace test_support {

// Passes every box on to `answers`, first running what the test wants done
// while the box is on the screen (the user puts a disk in, then clicks
// Retry).
class PromptsWithActions final : public platform::ModalPrompts {
public:
    explicit PromptsWithActions(platform::ModalPrompts& answers) : answers_(answers) {}

    void whileNextMessageShows(std::function<void()> action) {
        actions_.push_back(std::move(action));
    }

    platform::MessageButton showMessage(const QString& text, platform::MessageStyle style,
                                        const QString& title) override {
        if (!actions_.empty()) {
            const auto action = std::move(actions_.front());
            actions_.pop_front();
            action();
        }
        return answers_.showMessage(text, style, title);
    }

    QString askText(const QString& prompt, const QString& title, const QString& proposed,
                    QPoint topLeftTwips) override {
        return answers_.askText(prompt, title, proposed, topLeftTwips);
    }

private:
    platform::ModalPrompts& answers_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace test_support
