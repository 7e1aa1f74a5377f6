// A test's child process, forked to meet a full disk or a folder it may not
// write, draws as the program does: work the toolkit splits over its worker
// pool must still run there.
#include "platform/win32/tests/KvChildRun.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include <future>
#include <thread>

namespace {

TEST(ForkedChild, WorkHandedToThePoolRunsAfterTheParentUsedThePool)
{
    // The parent's pool keeps the thread of this task idle for a while.
    std::promise<void> ran;
    QThreadPool::globalInstance()->start([&ran] { ran.set_value(); });
    ran.get_future().wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));

    const std::string strChild = kvchildrun::RunInChild({}, [] {
        std::promise<void> childRan;
        std::future<void> done = childRan.get_future();
        QThreadPool::globalInstance()->start([&childRan] { childRan.set_value(); });
        return done.wait_for(std::chrono::seconds(10)) == std::future_status::ready ? "ran" : "stalled";
    });
    EXPECT_EQ(strChild, "ran");
}

// A child that stops getting anywhere (one that found a lock held by a
// thread the fork left behind) is ended and tried again, and in the end
// reported instead of waited for; a child that keeps busy is waited for.
TEST(ForkedChild, AChildThatStopsGettingAnywhereIsReportedAndABusyOneWaitedFor)
{
    kvchildrun::Limits limits;
    limits.nStuckSeconds = 1;
    const std::string strStuck = kvchildrun::RunInChild(limits, [] {
        for (;;)
            pause();
        return std::string("woke");
    });
    EXPECT_EQ(strStuck, "stuck");

    const std::string strBusy = kvchildrun::RunInChild(limits, [] {
        const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
        while (std::chrono::steady_clock::now() < tEnd)
        {
        }
        return std::string("done");
    });
    EXPECT_EQ(strBusy, "done");
}

} // namespace
