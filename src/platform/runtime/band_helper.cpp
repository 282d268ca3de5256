/*
 * Shares a job's bands between the calling thread and one lasting helper thread. Each claims the
 * next index from an atomic counter, while the mutex guards the job pointer, job count, busy flag
 * and stop flag.
 */
#include "platform/runtime/band_helper.h"

namespace veyra::rt {

BandHelper &BandHelper::shared() {
    static BandHelper helper;
    return helper;
}

BandHelper::~BandHelper() {
    {
        std::lock_guard lock(m_mutex);
        // The flag is set under the mutex so the helper cannot miss it between checking its wait
        // condition and going to sleep.
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void BandHelper::work(int worker) {
    // fetch_add hands each index to exactly one worker, and both workers stop once the counter
    // passes count.
    for (int index = m_next.fetch_add(1); index < m_count; index = m_next.fetch_add(1)) {
        (*m_band)(index, worker);
        if (worker == 1) ++m_helperBands;
    }
}

void BandHelper::run(int count, const std::function<void(int, int)> &band) {
    if (count <= 0) return;
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) m_thread = std::thread([this] { helperLoop(); });
        m_band = &band;
        m_count = count;
        m_next = 0;
        ++m_job;
    }
    m_wake.notify_one();
    work(0);
    // Only a band the helper has already taken is waited for; once the job is withdrawn, a helper
    // that wakes late finds nothing to do.
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_helperBusy; });
    m_band = nullptr;
}

void BandHelper::helperLoop() {
    unsigned seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_job != seen; });
        if (m_stopping) return;
        seen = m_job;
        // A job that run has already withdrawn leaves the pointer null, so there is nothing to do.
        if (!m_band) continue;
        m_helperBusy = true;
        lock.unlock();
        work(1);
        lock.lock();
        m_helperBusy = false;
        m_idle.notify_one();
    }
}

}  // namespace veyra::rt
