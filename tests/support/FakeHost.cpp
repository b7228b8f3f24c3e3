/*
 * Takes the platform's place behind HostCalls by installing two catch-all callbacks, one to run a
 * call and one to say whether a method exists. A call passes the missing check, is recorded,
 * triggers its reaction, then gets an answer chosen by its signature's return type. Scripting is
 * keyed by method name alone, so classes sharing a name share answers.
 */
#include "support/FakeHost.h"

namespace testsupport {

FakeHost::FakeHost() {
    stage::HostCalls::setAnyMethod(
        [this](const std::string& cls, const std::string& name, const std::string& signature,
               const std::vector<stage::HostArg>& args) -> std::optional<stage::HostResult> {
            if (missing_.count(name)) return std::nullopt;
            calls_.push_back(Call{cls, name, signature, args});
            auto reaction = reactions_.find(name);
            if (reaction != reactions_.end()) {
                // Copied so that a reaction replacing itself through onCall does not destroy the
                // function still running.
                auto run = reaction->second;
                Call call = calls_.back(); // the reaction may make further calls
                run(call);
            }
            std::string params;
            char result = 'V';
            stage::HostCalls::parseSignature(signature, params, result);
            // Looked up after the reaction, so an answer it scripts already applies to this call.
            if (result == 'Z') {
                auto found = bools_.find(name);
                return stage::HostResult(found != bools_.end() && found->second);
            }
            if (result == 'S') {
                auto found = strings_.find(name);
                return stage::HostResult(found != strings_.end() ? found->second : std::string());
            }
            return stage::HostResult();
        },
        [this](const std::string&, const std::string& name, const std::string&) {
            return missing_.count(name) == 0;
        });
}

FakeHost::~FakeHost() {
    // Both callbacks capture this, so they must be gone before the members are.
    stage::HostCalls::setAnyMethod(nullptr, nullptr);
}

void FakeHost::answer(const std::string& method, bool value) {
    bools_[method] = value;
}
void FakeHost::answer(const std::string& method, const std::string& value) {
    // Read only for signatures returning 'S'; a 'Z' method looks in bools_ alone.
    strings_[method] = value;
}
void FakeHost::missing(const std::string& method) {
    missing_.insert(method);
}

void FakeHost::onCall(const std::string& method, std::function<void(const Call&)> reaction) {
    reactions_[method] = std::move(reaction);
}

std::vector<FakeHost::Call> FakeHost::calls(const std::string& method) const {
    // Copies, so later calls growing calls_ cannot invalidate the result.
    std::vector<Call> matching;
    for (const Call& call : calls_) {
        if (call.method == method) matching.push_back(call);
    }
    return matching;
}

void FakeHost::fire(const std::string& native, const std::vector<stage::HostArg>& args) {
    stage::HostCalls::callNative(native, args);
}

} // namespace testsupport
