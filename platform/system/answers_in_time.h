#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

// Answers `question` on a thread of its own. The thread is never joined: one
// stuck in the system for good must block neither the window nor the end of
// the program.
template <typename Answer>
std::shared_future<Answer> answerOnThreadOfItsOwn(std::function<Answer()> question) {
    std::promise<Answer> promise;
    std::shared_future<Answer> answer = promise.get_future().share();
    std::thread([promise = std::move(promise), question = std::move(question)]() mutable {
        promise.set_value(question());
    }).detach();
    return answer;
}

// Asks questions that may block for good (a volume whose server died) on
// threads of their own, and waits for an answer no longer than the caller
// can afford. A question not answered in time stays open: asked again, the
// caller waits for the thread already asking rather than starting another,
// so a volume that never answers holds one thread, not one per question.
template <typename Answer>
class AnswersInTime {
public:
    using Clock = std::chrono::steady_clock;

    // Starts asking the question under `key`, unless it is still open;
    // tells whether it started.
    bool ask(const QString& key, std::function<Answer()> question) {
        if (const auto open = open_.find(key); open != open_.end() && !isIn(open->second)) {
            return false;
        }
        open_.insert_or_assign(key, answerOnThreadOfItsOwn(std::move(question)));
        return true;
    }

    // The answer to the question under `key`, waiting for it until
    // `deadline` at most; nothing when it is not in by then.
    std::optional<Answer> answer(const QString& key, Clock::time_point deadline) {
        const auto open = open_.find(key);
        if (open == open_.end() || open->second.wait_until(deadline) != std::future_status::ready) {
            return std::nullopt;
        }
        const std::shared_future<Answer> answered = std::move(open->second);
        open_.erase(open);
        return answered.get();
    }

private:
    static bool isIn(const std::shared_future<Answer>& answer) {
        return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    std::map<QString, std::shared_future<Answer>> open_;
};

}  // namespace platform
