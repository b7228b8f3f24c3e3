#pragma once

#include "stage/host/HostCalls.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// A recording host for tests: it has every method of every class (unless told a method is
// missing), answers queries with scripted values (false and "" unless scripted), and records each
// call in order. Natives the game registered are fired by name.
//
//   FakeHost host;
//   host.answer("isIncludeAd", true);
//   ... play ...
//   EXPECT_EQ(host.calls("showBannerAD").size(), 1u);
class FakeHost {
  public:
    struct Call {
        std::string cls;
        std::string method;
        std::string signature;
        std::vector<stage::HostArg> args;
    };

    FakeHost();
    ~FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    void answer(const std::string& method, bool value);
    void answer(const std::string& method, const std::string& value);
    void answer(const std::string& method, const char* value) { answer(method, std::string(value)); }
    // The host lacks this method: calls of it are not answered and not recorded.
    void missing(const std::string& method);
    // Runs after the call is recorded, before it answers (a host that calls back at once).
    void onCall(const std::string& method, std::function<void(const Call&)> reaction);

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call> calls(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

    // Fires a native callback of the game, as the host would.
    void fire(const std::string& native, const std::vector<stage::HostArg>& args = {});

  private:
    std::vector<Call> calls_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::string> strings_;
    std::set<std::string> missing_;
    std::map<std::string, std::function<void(const Call&)>> reactions_;
};

} // namespace testsupport
