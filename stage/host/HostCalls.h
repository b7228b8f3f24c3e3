#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace stage {

// An argument of a host call or a native callback: Java int and boolean travel as int, Java
// strings as UTF-8 text.
using HostArg = std::variant<int, std::string>;
// What a host method answers: nothing (V), a boolean (Z) or a string (Ljava/lang/String;).
using HostResult = std::variant<std::monostate, bool, std::string>;
using HostMethod = std::function<HostResult(const std::vector<HostArg>& args)>;
using NativeCallback = std::function<void(const std::vector<HostArg>& args)>;

// Static host methods looked up by class, method name and JNI signature, in place of calling a
// Java activity. What the host registers is what exists: calling a method nobody registered does
// nothing (the host lacks the feature), and a query answers false or "". Signatures use I, Z and
// Ljava/lang/String; for parameters and V, Z or Ljava/lang/String; for the result, e.g. "()Z",
// "(IIII)V", "(Ljava/lang/String;)V". Main thread only.
class HostCalls {
  public:
    // Replaces an earlier registration of the same class, name and signature.
    static void registerMethod(const std::string& cls, const std::string& name, const std::string& signature,
                               HostMethod method);
    // Whether a call with exactly this class, name and signature reaches a host method.
    static bool hasMethod(const std::string& cls, const std::string& name, const std::string& signature);

    // True when a host method took the call.
    static bool callVoid(const std::string& cls, const std::string& name, const std::string& signature,
                         const std::vector<HostArg>& args = {});
    static bool callBool(const std::string& cls, const std::string& name, const std::string& signature,
                         const std::vector<HostArg>& args = {});
    static std::string callString(const std::string& cls, const std::string& name,
                                  const std::string& signature, const std::vector<HostArg>& args = {});
    // The host's answer, or nullopt when no host method took the call (for queries whose answer
    // without a host is not false).
    static std::optional<bool> tryCallBool(const std::string& cls, const std::string& name,
                                           const std::string& signature,
                                           const std::vector<HostArg>& args = {});

    // A host that answers every method at once (the tests' recording host). It is asked after the
    // registered methods and answers nullopt for a method it does not have; `has` tells the same
    // without calling.
    using AnyMethod = std::function<std::optional<HostResult>(const std::string& cls, const std::string& name,
                                                              const std::string& signature,
                                                              const std::vector<HostArg>& args)>;
    using AnyMethodHas =
        std::function<bool(const std::string& cls, const std::string& name, const std::string& signature)>;
    static void setAnyMethod(AnyMethod method, AnyMethodHas has);

    // The game's native entry points, called by the host by name.
    static void registerNative(const std::string& name, NativeCallback callback);
    static void callNative(const std::string& name, const std::vector<HostArg>& args = {});
    static bool hasNative(const std::string& name);

    // Forgets every method, native callback and warning already given.
    static void clear();

    // The parameter kinds ('I', 'Z', 'S' for a string) and result kind ('V', 'Z', 'S') of a
    // signature; false when it is not one the utility speaks.
    static bool parseSignature(const std::string& signature, std::string& params, char& result);
};

} // namespace stage
