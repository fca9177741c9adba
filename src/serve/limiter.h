// The failures of each address: more than kMaxFailures wrong codes (or other
// refused posts) from one address within kWindow shut it out for kBlock:
// every request it makes is answered 429 until then. Safe to share between
// the server's threads. Time is given (steady seconds), so tests need no clock.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace serve {

class FailureLimiter {
public:
    static constexpr int kMaxFailures = 20;
    static constexpr long long kWindow = 600;   // seconds
    static constexpr long long kBlock = 600;
    // Addresses remembered at most; past it, those with nothing recent go first.
    static constexpr std::size_t kMaxAddresses = 10000;

    // Whether `address` is shut out at `now`.
    bool blocked(const std::string& address, long long now);
    // One more failure of `address` at `now`. True when it is shut out from
    // now (this failure was one more than allowed).
    bool fail(const std::string& address, long long now);
    // Addresses remembered (for tests of the bound).
    std::size_t size();

private:
    struct Record {
        std::deque<long long> failures;   // within the window, oldest first
        long long blocked_until = 0;
    };
    void forget_old(long long now);
    std::mutex mutex_;
    std::unordered_map<std::string, Record> records_;
};

}  // namespace serve
