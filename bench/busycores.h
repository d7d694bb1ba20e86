#pragma once
// Every core kept busy, for the figures taken under load.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace bench {

// Every core spinning until the object goes, percore threads to each.
class busycores {
public:
    explicit busycores(unsigned percore = 1)
    {
        unsigned n = percore * std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
            });
    }
    ~busycores()
    {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }
    busycores(const busycores&) = delete;
    busycores& operator=(const busycores&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

}  // namespace bench
