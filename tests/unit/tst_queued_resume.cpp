#include "core/async/awaiting.h"

#include <QCoroTask>
#include <QTest>
#include <memory>
#include <optional>

using namespace kavex;

namespace {

class Answerer : public QObject {
    Q_OBJECT
signals:
    void answered(int value);
};

// An awaiter as the project writes them: the answer, or -1 when none came.
struct AnswerAwaiter {
    Answerer *answerer;
    int value = -1;
    QueuedResume resume;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        resume.suspend(waiting);
        resume.wakeOn(answerer, &Answerer::answered, [this](int answer) { value = answer; });
        resume.watch(answerer);
    }
    int await_resume() const noexcept { return value; }
};

struct Outcome {
    int resumptions = 0;
    std::optional<int> value;
};

QCoro::Task<void> awaitAnswer(Answerer *answerer, std::shared_ptr<Outcome> outcome) {
    AnswerAwaiter answer{answerer};
    const int value = co_await answer;
    ++outcome->resumptions;
    outcome->value = value;
}

} // namespace

class TestQueuedResume : public QObject {
    Q_OBJECT

private slots:
    // Two answers in one turn of the event loop: resuming twice would run a finished coroutine.
    void resumesOnceFromTheEventLoopWithTheFirstAnswer() {
        Answerer answerer;
        auto outcome = std::make_shared<Outcome>();
        QCoro::Task<void> waiting = awaitAnswer(&answerer, outcome);

        emit answerer.answered(7);
        QCOMPARE(outcome->resumptions, 0); // not inside the emission
        emit answerer.answered(8);
        QTRY_COMPARE(outcome->resumptions, 1);
        QCOMPARE(outcome->value, std::optional<int>(7));

        emit answerer.answered(9);
        QCoreApplication::processEvents();
        QCOMPARE(outcome->resumptions, 1);
        QCOMPARE(outcome->value, std::optional<int>(7));
    }

    void ownerDestroyedMidWaitResumesWithNoAnswer() {
        auto outcome = std::make_shared<Outcome>();
        auto *answerer = new Answerer;
        QCoro::Task<void> waiting = awaitAnswer(answerer, outcome);

        delete answerer;
        QCOMPARE(outcome->resumptions, 0); // not inside the destructor
        QTRY_COMPARE(outcome->resumptions, 1);
        QCOMPARE(outcome->value, std::optional<int>(-1));
        QCoreApplication::processEvents();
        QCOMPARE(outcome->resumptions, 1);
    }

    // An answer that already came stays the answer when its sender goes before the resumption.
    void answerThenOwnerDestroyedKeepsTheAnswer() {
        auto outcome = std::make_shared<Outcome>();
        auto *answerer = new Answerer;
        QCoro::Task<void> waiting = awaitAnswer(answerer, outcome);

        emit answerer->answered(3);
        delete answerer;
        QTRY_COMPARE(outcome->resumptions, 1);
        QCOMPARE(outcome->value, std::optional<int>(3));
    }
};

QTEST_GUILESS_MAIN(TestQueuedResume)
#include "tst_queued_resume.moc"
