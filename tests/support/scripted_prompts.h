#pragma once

#include "platform/system/modal_prompts.h"

#include <QPoint>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace test_support {

// Answers message boxes and text prompts in place of a user, in the order the
// test scripted them. A box nobody scripted, a box other than the one
// expected, or an answer left unused when the object goes away fails the
// running test.
class ScriptedPrompts final : public platform::ModalPrompts {
public:
    struct Message {
        QString text;
        platform::MessageStyle style;
        QString title;
    };
    struct TextPrompt {
        QString prompt;
        QString title;
        QString proposed;
        QPoint topLeftTwips;
    };

    ScriptedPrompts() = default;
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;
    ~ScriptedPrompts() override;

    // `whileShown` runs while the box is up, before the answer is given (the
    // user puts the disk in, then clicks Retry).
    void expectMessage(Message expected, platform::MessageButton answer,
                       std::function<void()> whileShown = {});
    // For messages that carry the system's own words: the text is not
    // compared here; the test reads it from shown().
    void expectMessageTitled(QString title, platform::MessageStyle style,
                             platform::MessageButton answer);
    // The answer is what the user leaves in the box; nullopt cancels it.
    void expectTextPrompt(QString prompt, QString title, QString proposed,
                          std::optional<QString> answer);

    platform::MessageButton showMessage(const QString& text, platform::MessageStyle style,
                                        const QString& title) override;
    QString askText(const QString& prompt, const QString& title, const QString& proposed,
                    QPoint topLeftTwips) override;

    // Every box shown so far, in order.
    const std::vector<std::variant<Message, TextPrompt>>& shown() const { return shown_; }
    int unusedAnswers() const { return static_cast<int>(script_.size()); }

private:
    struct MessageAnswer {
        Message expected;
        platform::MessageButton answer;
        bool anyText = false;
        std::function<void()> whileShown;
    };
    struct TextAnswer {
        QString prompt;
        QString title;
        QString proposed;
        std::optional<QString> answer;
    };

    std::deque<std::variant<MessageAnswer, TextAnswer>> script_;
    std::vector<std::variant<Message, TextPrompt>> shown_;
};

}  // namespace test_support
