#include "tests/support/scripted_prompts.h"

#include <QTest>

#include <utility>

namespace test_support {
namespace {

void failTest(const QString& why) {
    QTest::qFail(qPrintable(why), __FILE__, __LINE__);
}

}  // namespace

ScriptedPrompts::~ScriptedPrompts() {
    if (!script_.empty()) {
        failTest(QStringLiteral("%1 scripted answer(s) were never asked for").arg(script_.size()));
    }
}

void ScriptedPrompts::expectMessage(Message expected, platform::MessageButton answer,
                                    std::function<void()> whileShown) {
    script_.emplace_back(MessageAnswer{std::move(expected), answer, false, std::move(whileShown)});
}

void ScriptedPrompts::expectMessageTitled(QString title, platform::MessageStyle style,
                                          platform::MessageButton answer) {
    script_.emplace_back(
        MessageAnswer{Message{QString(), style, std::move(title)}, answer, true, {}});
}

void ScriptedPrompts::expectTextPrompt(QString prompt, QString title, QString proposed,
                                       std::optional<QString> answer) {
    script_.emplace_back(
        TextAnswer{std::move(prompt), std::move(title), std::move(proposed), std::move(answer)});
}

platform::MessageButton ScriptedPrompts::showMessage(const QString& text,
                                                     platform::MessageStyle style,
                                                     const QString& title) {
    shown_.emplace_back(Message{text, style, title});
    const auto* next = script_.empty() ? nullptr : std::get_if<MessageAnswer>(&script_.front());
    if (next == nullptr) {
        failTest(QStringLiteral("unexpected message box \"%1\" titled \"%2\"").arg(text, title));
        return platform::MessageButton::Cancel;
    }
    const MessageAnswer scripted = *next;
    script_.pop_front();
    if ((!scripted.anyText && scripted.expected.text != text) || scripted.expected.title != title ||
        scripted.expected.style != style) {
        failTest(QStringLiteral("message box \"%1\" titled \"%2\" (style %3), expected \"%4\" "
                                "titled \"%5\" (style %6)")
                     .arg(text, title)
                     .arg(static_cast<int>(style))
                     .arg(scripted.expected.text, scripted.expected.title)
                     .arg(static_cast<int>(scripted.expected.style)));
    }
    if (scripted.whileShown) {
        scripted.whileShown();
    }
    return scripted.answer;
}

QString ScriptedPrompts::askText(const QString& prompt, const QString& title,
                                 const QString& proposed, QPoint topLeftTwips) {
    shown_.emplace_back(TextPrompt{prompt, title, proposed, topLeftTwips});
    const auto* next = script_.empty() ? nullptr : std::get_if<TextAnswer>(&script_.front());
    if (next == nullptr) {
        failTest(QStringLiteral("unexpected text prompt \"%1\" titled \"%2\"").arg(prompt, title));
        return {};
    }
    const TextAnswer scripted = *next;
    script_.pop_front();
    if (scripted.prompt != prompt || scripted.title != title || scripted.proposed != proposed) {
        failTest(
            QStringLiteral("text prompt \"%1\" titled \"%2\" proposing \"%3\", expected "
                           "\"%4\" titled \"%5\" proposing \"%6\"")
                .arg(prompt, title, proposed, scripted.prompt, scripted.title, scripted.proposed));
    }
    return scripted.answer.value_or(QString());
}

}  // namespace test_support
