#include "platform/system/answers_in_time.h"

#include "tests/support/test_main.h"

#include <QTest>

#include <atomic>
#include <future>
#include <memory>

namespace {

using Clock = platform::AnswersInTime<int>::Clock;

// Long enough for any thread to answer; the waits end as soon as it does.
Clock::time_point generously() {
    return Clock::now() + std::chrono::seconds(30);
}

}  // namespace

class AnswersInTimeTest : public QObject {
    Q_OBJECT

private slots:
    // A question stuck on a volume stays open: asking again starts no second
    // thread, and other questions are answered meanwhile. Once it has
    // answered, the next ask asks afresh.
    void aQuestionNotAnsweredInTimeIsNotAskedTwice() {
        std::promise<void> volumeAnswers;
        const std::shared_future<void> answered = volumeAnswers.get_future().share();
        const auto timesAsked = std::make_shared<std::atomic<int>>(0);
        const auto stuck = [answered, timesAsked] {
            const int asked = ++*timesAsked;
            answered.wait();
            return asked;
        };
        platform::AnswersInTime<int> answers;

        QVERIFY(answers.ask(QStringLiteral("share"), stuck));
        QVERIFY(!answers.answer(QStringLiteral("share"), Clock::now()).has_value());
        QVERIFY(!answers.ask(QStringLiteral("share"), stuck));
        QVERIFY(!answers.answer(QStringLiteral("share"), Clock::now()).has_value());
        answers.ask(QStringLiteral("disk"), [] { return 7; });
        QCOMPARE(answers.answer(QStringLiteral("disk"), generously()).value_or(-1), 7);

        volumeAnswers.set_value();
        QCOMPARE(answers.answer(QStringLiteral("share"), generously()).value_or(-1), 1);
        QVERIFY(answers.ask(QStringLiteral("share"), stuck));
        QCOMPARE(answers.answer(QStringLiteral("share"), generously()).value_or(-1), 2);
    }
};

ISOLATED_TEST_GUILESS_MAIN(AnswersInTimeTest)
#include "answers_in_time_test.moc"
