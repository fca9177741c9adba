/*
 * Keeps a sliding window of failure times and an end of shut-out for each address, in one map
 * under one mutex. blocked() only looks; fail() records, and makes room through forget_old() when
 * a new address meets a full map.
 */
#include "serve/limiter.h"

namespace serve {

bool FailureLimiter::blocked(const std::string& address, long long now) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = records_.find(address);
    return it != records_.end() && now < it->second.blocked_until;
}

bool FailureLimiter::fail(const std::string& address, long long now) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (records_.size() >= kMaxAddresses && !records_.count(address)) forget_old(now);
    Record& r = records_[address];
    // Failures during a shut-out do not lengthen it.
    if (now < r.blocked_until) return true;
    while (!r.failures.empty() && r.failures.front() <= now - kWindow) r.failures.pop_front();
    r.failures.push_back(now);
    // With failures at seconds 0 to 20, the twenty-first, at 20, shuts the address out until 620;
    // at 620 it may ask again, with its count back at zero.
    if (static_cast<int>(r.failures.size()) > kMaxFailures) {
        r.blocked_until = now + kBlock;
        r.failures.clear();
        return true;
    }
    return false;
}

std::size_t FailureLimiter::size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_.size();
}

// The caller holds mutex_.
void FailureLimiter::forget_old(long long now) {
    for (auto it = records_.begin(); it != records_.end();) {
        const Record& r = it->second;
        const bool quiet = now >= r.blocked_until && (r.failures.empty() || r.failures.back() <= now - kWindow);
        it = quiet ? records_.erase(it) : std::next(it);
    }
    // Still full (a flood of addresses, each with a recent failure): the one
    // nearest its end goes, so the map never grows past its bound.
    while (records_.size() >= kMaxAddresses) {
        auto oldest = records_.begin();
        for (auto it = records_.begin(); it != records_.end(); ++it) {
            // A shut-out address has no failures left and is ranked by its end, which lies ahead,
            // so addresses that merely failed go before it.
            const long long a = it->second.failures.empty() ? it->second.blocked_until : it->second.failures.back();
            const long long b =
                oldest->second.failures.empty() ? oldest->second.blocked_until : oldest->second.failures.back();
            if (a < b) oldest = it;
        }
        records_.erase(oldest);
    }
}

}  // namespace serve
