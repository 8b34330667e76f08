#pragma once

#include <QtGlobal>

#include <atomic>

// Bytes that several transfers share: each takes what it is about to hold and gives it back when it
// ends, and a transfer that would take more than is left fails instead. Transfers run on worker
// threads, so taking and giving are atomic.
class ByteBudget {
public:
    explicit ByteBudget(qint64 total) : total_(total) {}

    // Takes `bytes` if that many are left; false (and nothing taken) otherwise.
    bool take(qint64 bytes)
    {
        qint64 used = used_.load();
        do {
            if (bytes < 0 || used + bytes > total_)
                return false;
        } while (!used_.compare_exchange_weak(used, used + bytes));
        return true;
    }
    void give(qint64 bytes) { used_.fetch_sub(bytes); }

    qint64 total() const { return total_; }
    qint64 inUse() const { return used_.load(); }

private:
    const qint64 total_;
    std::atomic<qint64> used_{0};
};
