#pragma once
// One helper thread for work that splits into bands of rows, such as scaling a picture on a wheel
// notch. The calling thread works through the bands too, so the work never waits for a helper that
// the system has not scheduled yet: at worst the caller does every band itself.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace veyra::rt {

class BandHelper {
public:
    // The helper shared by the program's picture work; its thread starts on first use.
    static BandHelper &shared();

    BandHelper() = default;
    ~BandHelper();
    BandHelper(const BandHelper &) = delete;
    BandHelper &operator=(const BandHelper &) = delete;

    // Calls `band(index, worker)` once for each index from 0 to `count` - 1, some on this thread
    // (worker 0) and some on the helper (worker 1), and returns when all are done. Bands run in no
    // particular order; one worker runs one band at a time. Not to be called from two threads at once.
    void run(int count, const std::function<void(int index, int worker)> &band);

    // Bands the helper thread has run, over its life: lets tests see that it took part.
    int helperBands() const { return m_helperBands.load(); }

private:
    void helperLoop();
    void work(int worker);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    const std::function<void(int, int)> *m_band = nullptr;  // the job in hand, or null between jobs
    int m_count = 0;
    std::atomic<int> m_next{0};
    unsigned m_job = 0;  // counts jobs, so that the helper wakes once for each
    bool m_helperBusy = false;
    bool m_stopping = false;
    std::atomic<int> m_helperBands{0};
    std::thread m_thread;
};

}  // namespace veyra::rt
