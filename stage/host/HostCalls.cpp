/*
 * Routes calls by name in both directions between the game and its host. A call to the host passes
 * through invoke, which checks the signature, the wanted result and the arguments, then tries the
 * exactly matching method, then the catch-all handler, and otherwise gives no answer. The public
 * call functions turn that optional answer into a plain value. A call into the game finds its
 * callback by name alone, with no signature check. Both directions share one process-wide
 * registry, used without a lock, so calls and registrations must not overlap across threads.
 */
#include "stage/host/HostCalls.h"

#include "stage/core/Log.h"

#include <map>
#include <set>
#include <tuple>

namespace stage {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>; // class, name, signature

struct Registry {
    std::map<MethodKey, HostMethod> methods;
    std::map<std::string, NativeCallback> natives;
    std::set<std::pair<MethodKey, char>> warned; // the call, and which fault it had
    // Asked only when no exact entry exists in methods; anyMethodHas answers hasMethod on its
    // behalf without making a call.
    HostCalls::AnyMethod anyMethod;
    HostCalls::AnyMethodHas anyMethodHas;
};

// Built on first use, so code that registers during static initialisation finds it ready.
Registry& registry() {
    static Registry r;
    return r;
}

const char* kindName(char kind) {
    switch (kind) {
    case 'V':
        return "void";
    case 'Z':
        return "boolean";
    case 'S':
        return "String";
    default:
        return "?";
    }
}

// Bad calls repeat every frame; one line per class, method, signature and fault is enough to find
// them.
template <typename... Args>
void warnOnce(const MethodKey& key, char fault, const char* format, Args... args) {
    // insert reports false for a pair already present. The fault is part of the pair, so one call
    // can still log once for each different fault.
    if (!registry().warned.insert({key, fault}).second) return;
    STAGE_LOG_WARN(format, args...);
}

// Tells only text from non-text: params "IS" accepts a number followed by a string, and 'I' and
// 'Z' both take any argument that is not a string.
bool argsMatch(const std::string& params, const std::vector<HostArg>& args) {
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        bool isText = std::holds_alternative<std::string>(args[i]);
        if (isText != (params[i] == 'S')) return false;
    }
    return true;
}

std::optional<HostResult> invoke(const std::string& cls, const std::string& name,
                                 const std::string& signature, const std::vector<HostArg>& args,
                                 char wanted) {
    MethodKey key{cls, name, signature};
    std::string params;
    char result = 0;
    if (!HostCalls::parseSignature(signature, params, result)) {
        warnOnce(key, 's', "host call %s.%s: unsupported signature \"%s\"", cls.c_str(), name.c_str(),
                 signature.c_str());
        return std::nullopt;
    }
    // Checked before any handler runs, so a call made through the wrong function has no side
    // effects on the host.
    if (result != wanted) {
        warnOnce(key, 'r', "host call %s.%s%s called for a %s result", cls.c_str(), name.c_str(),
                 signature.c_str(), kindName(wanted));
        return std::nullopt;
    }
    if (!argsMatch(params, args)) {
        warnOnce(key, 'a', "host call %s.%s%s: %zu arguments do not match the signature", cls.c_str(),
                 name.c_str(), signature.c_str(), args.size());
        return std::nullopt;
    }

    Registry& r = registry();
    auto found = r.methods.find(key);
    if (found != r.methods.end()) {
        HostMethod method = found->second; // the method may register or clear while it runs
        return method(args);
    }
    if (r.anyMethod) {
        HostCalls::AnyMethod any = r.anyMethod;
        // An empty answer means the catch-all does not know the method, and the search goes on to
        // the diagnosis below.
        if (std::optional<HostResult> answer = any(cls, name, signature, args)) return answer;
    }
    // Reached only when nothing answered: looks for the same class and name under another
    // signature, to tell a mismatch from a method that does not exist.
    for (const auto& [other, method] : r.methods) {
        if (std::get<0>(other) == cls && std::get<1>(other) == name) {
            warnOnce(key, 'm', "host call %s.%s%s not made: the host registered it as %s", cls.c_str(),
                     name.c_str(), signature.c_str(), std::get<2>(other).c_str());
            return std::nullopt;
        }
    }
    STAGE_LOG_DEBUG("host call %s.%s%s: no such host method", cls.c_str(), name.c_str(), signature.c_str());
    return std::nullopt;
}

} // namespace

// Reduces a signature to one letter per parameter plus one for the result:
// "(ILjava/lang/String;)Z" gives params "IS" and result 'Z'. On failure result is untouched, but
// params may hold the letters read so far.
bool HostCalls::parseSignature(const std::string& signature, std::string& params, char& result) {
    static const std::string STRING = "Ljava/lang/String;";
    params.clear();
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        if (signature[i] == 'I' || signature[i] == 'Z') {
            params += signature[i++];
        } else if (signature.compare(i, STRING.size(), STRING) == 0) {
            params += 'S';
            i += STRING.size();
        } else {
            return false;
        }
    }
    // The parameters ran to the end without a closing bracket, as in "(I".
    if (i >= signature.size()) return false;
    // The whole remainder must be one result type, so "(I)VV" is refused.
    std::string tail = signature.substr(i + 1);
    if (tail == "V" || tail == "Z") {
        result = tail[0];
    } else if (tail == STRING) {
        result = 'S';
    } else {
        return false;
    }
    return true;
}

void HostCalls::registerMethod(const std::string& cls, const std::string& name, const std::string& signature,
                               HostMethod method) {
    std::string params;
    char result = 0;
    if (!parseSignature(signature, params, result) || !method) {
        STAGE_LOG_WARN("host method %s.%s not registered: unsupported signature \"%s\" or no handler",
                       cls.c_str(), name.c_str(), signature.c_str());
        return;
    }
    // A second registration under the same class, name and signature replaces the first.
    registry().methods[MethodKey{cls, name, signature}] = std::move(method);
}

bool HostCalls::hasMethod(const std::string& cls, const std::string& name, const std::string& signature) {
    const Registry& r = registry();
    if (r.methods.count(MethodKey{cls, name, signature}) > 0) return true;
    // Without anyMethodHas the answer is false, even though the catch-all might still answer an
    // actual call.
    return r.anyMethod && r.anyMethodHas && r.anyMethodHas(cls, name, signature);
}

bool HostCalls::callVoid(const std::string& cls, const std::string& name, const std::string& signature,
                         const std::vector<HostArg>& args) {
    // True means that some handler answered; the value it returned is not looked at.
    return invoke(cls, name, signature, args, 'V').has_value();
}

bool HostCalls::callBool(const std::string& cls, const std::string& name, const std::string& signature,
                         const std::vector<HostArg>& args) {
    std::optional<HostResult> answer = invoke(cls, name, signature, args, 'Z');
    // get_if gives null when the handler returned another type, so false can mean a real false, a
    // call not made or a wrong type.
    const bool* value = answer ? std::get_if<bool>(&*answer) : nullptr;
    return value && *value;
}

std::string HostCalls::callString(const std::string& cls, const std::string& name,
                                  const std::string& signature, const std::vector<HostArg>& args) {
    std::optional<HostResult> answer = invoke(cls, name, signature, args, 'S');
    const std::string* value = answer ? std::get_if<std::string>(&*answer) : nullptr;
    return value ? *value : std::string();
}

std::optional<bool> HostCalls::tryCallBool(const std::string& cls, const std::string& name,
                                           const std::string& signature, const std::vector<HostArg>& args) {
    std::optional<HostResult> answer = invoke(cls, name, signature, args, 'Z');
    // Unlike callBool, keeps a call nobody answered apart from a false answer; a result of the
    // wrong type still counts as false.
    if (!answer) return std::nullopt;
    const bool* value = std::get_if<bool>(&*answer);
    return value && *value;
}

void HostCalls::setAnyMethod(AnyMethod method, AnyMethodHas has) {
    registry().anyMethod = std::move(method);
    registry().anyMethodHas = std::move(has);
}

void HostCalls::registerNative(const std::string& name, NativeCallback callback) {
    // An empty callback unregisters the name, so hasNative is never true for something that cannot
    // be called.
    if (!callback) {
        registry().natives.erase(name);
        return;
    }
    registry().natives[name] = std::move(callback);
}

void HostCalls::callNative(const std::string& name, const std::vector<HostArg>& args) {
    auto found = registry().natives.find(name);
    if (found == registry().natives.end()) {
        STAGE_LOG_WARN("native callback %s: the game registered no such entry point", name.c_str());
        return;
    }
    // Copied so that the callback may replace or remove its own entry while it runs.
    NativeCallback callback = found->second;
    callback(args);
}

bool HostCalls::hasNative(const std::string& name) {
    return registry().natives.count(name) > 0;
}

void HostCalls::clear() {
    // Also forgets which warnings were given, so a repeated bad call is logged once more.
    registry() = Registry{};
}

} // namespace stage
