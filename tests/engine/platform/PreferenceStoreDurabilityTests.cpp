// A writer process killed at random points never loses a flush it saw confirmed durable, never leaves a file that
// has to be moved aside, and never leaves half a flush behind: every key written by one flush matches the same
// counter. Most flushes are handed to the writer thread without waiting (and may merge); only a FlushAndWait that
// returned true counts as confirmed.
#include "PreferenceTestSupport.h"

#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;

constexpr int Kills = 200;
constexpr unsigned Seed = 20240611;
constexpr int MaxDelayMicroseconds = 20000;
constexpr int64_t OpenFailed = -1;
constexpr int64_t DurableEvery = 4;

// Sizes vary so that flushes rewrite overflow pages of different lengths.
std::string BoardFor(int64_t counter)
{
    std::string board = "{\"counter\":" + std::to_string(counter) + ",\"cells\":[";
    const std::size_t cells = 20 + static_cast<std::size_t>(counter * 37 % 1500);
    for (std::size_t i = 0; i < cells; ++i)
        board += std::to_string((counter + i) % 9) + ",";
    board += "0]}";
    return board;
}

void WriteAll(int fd, int64_t value)
{
    // Writes of up to PIPE_BUF bytes to a pipe are atomic: the reader never sees part of a number.
    while (write(fd, &value, sizeof value) < 0 && errno == EINTR) {
    }
}

// Runs in the forked child until it is killed: each flush writes the next counter and keys derived from it; every
// DurableEvery-th waits for the disk, and only such a flush that returned true is reported.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd)
{
    auto store = PreferenceStore::Open(file);
    if (!store->IsPersistent()) {
        WriteAll(reportFd, OpenFailed);
        _exit(1);
    }
    int64_t counter = store->GetLong("counter");
    for (;;) {
        ++counter;
        store->SetLong("counter", counter);
        store->SetLong("coins", counter * 10);
        store->SetInt("level", static_cast<int32_t>(counter % 1000));
        store->SetFloat("ratio", static_cast<float>(counter) / 7.0f);
        store->SetBool("odd", counter % 2 == 1);
        store->SetString("name", "player-" + std::to_string(counter));
        store->SetString("board", BoardFor(counter));
        if (counter % DurableEvery != 0) {
            store->Flush();
        } else if (store->FlushAndWait()) {
            WriteAll(reportFd, counter);
        }
    }
}

// The highest counter the child reported, 0 if none; reads until the dead child's end of the pipe closes.
int64_t LastReported(int fd, bool& sawOpenFailure)
{
    int64_t last = 0;
    int64_t value = 0;
    ssize_t got;
    while ((got = read(fd, &value, sizeof value)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (got != static_cast<ssize_t>(sizeof value)) break;
        if (value == OpenFailed) sawOpenFailure = true;
        last = std::max(last, value);
    }
    return last;
}

TEST(PreferenceStoreDurability, KilledWriterNeverLosesAFlushConfirmedDurable)
{
    testing::TempDirectory directory;
    const fs::path file = directory / "prefs.sqlite3";
    std::mt19937 random(Seed);
    std::uniform_int_distribution<int> delay(0, MaxDelayMicroseconds);

    int64_t previous = 0;
    int roundsWithFlushes = 0;
    int64_t confirmedFlushes = 0;
    int roundsAheadOfConfirmation = 0; // the file held a background flush newer than the last confirmed one
    for (int round = 0; round < Kills; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        std::fflush(nullptr); // the child must not write out the parent's buffered output again
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            RunWriter(file, pipeFds[1]);
        }
        close(pipeFds[1]);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        bool sawOpenFailure = false;
        const int64_t reported = LastReported(pipeFds[0], sawOpenFailure);
        close(pipeFds[0]);
        ASSERT_FALSE(sawOpenFailure) << "round " << round << ": the writer could not open the file";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round << ": writer exited early";

        LogCapture log;
        auto store = PreferenceStore::Open(file);
        ASSERT_TRUE(log.lines.empty()) << "round " << round << ": " << log.Text();
        ASSERT_TRUE(store->IsPersistent());
        const int64_t counter = store->GetLong("counter");
        ASSERT_GE(counter, reported) << "round " << round << ": a flush confirmed durable was lost";
        ASSERT_GE(counter, previous) << "round " << round << ": the counter went back";
        if (counter > 0) {
            ASSERT_EQ(store->GetLong("coins"), counter * 10) << "round " << round;
            ASSERT_EQ(store->GetInt("level"), static_cast<int32_t>(counter % 1000)) << "round " << round;
            ASSERT_EQ(store->GetFloat("ratio"), static_cast<float>(counter) / 7.0f) << "round " << round;
            ASSERT_EQ(store->GetBool("odd", counter % 2 == 0), counter % 2 == 1) << "round " << round;
            ASSERT_EQ(store->GetString("name"), "player-" + std::to_string(counter)) << "round " << round;
            ASSERT_EQ(store->GetString("board"), BoardFor(counter)) << "round " << round;
        } else {
            ASSERT_TRUE(store->Keys().empty()) << "round " << round;
        }
        roundsWithFlushes += reported > previous ? 1 : 0;
        confirmedFlushes += reported > previous ? (reported - previous) / DurableEvery : 0;
        roundsAheadOfConfirmation += counter > std::max(reported, previous) ? 1 : 0;
        previous = counter;
    }
    for (const std::string& name : directory.Entries()) {
        EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
    }
    std::printf("[durability] %d kills (seed %u): %d rounds flushed, %lld flushes confirmed, %d rounds ahead of "
                "confirmation, final counter %lld\n",
                Kills, Seed, roundsWithFlushes, static_cast<long long>(confirmedFlushes), roundsAheadOfConfirmation,
                static_cast<long long>(previous));
    ::testing::Test::RecordProperty("kills", Kills);
    ::testing::Test::RecordProperty("final_counter", std::to_string(previous));
}

} // namespace
} // namespace engine
